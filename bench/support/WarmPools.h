#pragma once

#include <functional>

namespace platform {
class World;
}

namespace bench {

/// Puts the customer pools where a long session leaves them, so that timed frames make no
/// customer anew: `count` customers sent by the spawners of the open shops in turn (the pools keep
/// one per look, and the look is drawn at random, so a session keeps making customers of a look
/// until each look's pool covers the most of it ever out at once; `count` is well above what play
/// has out of all looks together). Each is given what its first outing would: every part of it
/// shown once (the first showing starts its components and the world's lists of them grow), a path
/// to every free seat and queue place of its shop (its path buffers grow to fit) and a frame
/// with the whole crowd in its shop's doorway and at its spawner (the physics cells there get
/// room for all of it). Then all go back to the pool. `step` runs one frame.
void WarmCustomerPools(platform::World& world, int count, const std::function<void()>& step);

/// The same for the goods the counters make, whose pools grow, more rarely, to the most of a
/// kind ever out at once: `perKind` items of each kind made and put back.
void WarmGoodsPools(int perKind);

}  // namespace bench
