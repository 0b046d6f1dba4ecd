// Path queries, rescans and walking agents on a floor shaped like our level, against
// Recast/Detour built from the same boxes in the same run.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "support/Headline.h"
#include "support/Wanderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::FloorBox;

// Both maps take this cell size, NavGrid as cellSize and Recast as cfg.cs, so they sample the 60 m
// floor equally finely: 60 / 0.25 = 240 cells a side. Changing it also changes the Recast settings
// given in cells, such as the region areas.
constexpr float Cell = 0.25f;
constexpr float Radius = 0.3f;
constexpr float Half = 30.0f;  // the floor is 60 x 60 around the origin
constexpr int Pairs = 10000;

struct Box {
  glm::vec3 min, max;
};

// Two walled shops with doors in their south walls and an opening between them, tables and
// counters inside, a street along the south: 32 boxes.
std::vector<Box> Level() {
  std::vector<Box> boxes;
  // Walls are 3 m high and tables 1 m, so both stand well above the 0.3 m climb given to Recast
  // and block the way. Tables are given by centre and size, walls by their corners.
  auto wall = [&](float x0, float z0, float x1, float z1) {
    boxes.push_back({{x0, 0, z0}, {x1, 3, z1}});
  };
  auto table = [&](float x, float z, float w, float d) {
    boxes.push_back({{x - w / 2, 0, z - d / 2}, {x + w / 2, 1, z + d / 2}});
  };
  // The shops span x -24 to -4 and 4 to 24, which leaves a lane 8 m wide between them.
  for (float left : {-24.0f, 4.0f}) {
    const float right = left + 20.0f;
    wall(left, 10.0f, right, 10.3f);          // north
    wall(left, -10.0f, left + 0.3f, 10.3f);   // west
    wall(right - 0.3f, -10.0f, right, 2.0f);  // east, with an opening at z 2..5
    wall(right - 0.3f, 5.0f, right, 10.3f);
    wall(left, -10.3f, left + 8.5f, -10.0f);  // south, with a 3 m door
    wall(left + 11.5f, -10.3f, right, -10.0f);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) table(left + 5.0f + 5.0f * i, -5.0f + 4.5f * j, 1.4f, 1.4f);
    // The counter covers z 8 to 9 and the wall starts at 10, so a passage 1 m wide stays open
    // behind it.
    table(left + 10.0f, 8.5f, 8.0f, 1.0f);  // counter along the north wall
  }
  return boxes;
}

// Owns the mesh and the query. The query keeps a pointer to the mesh, so it is freed first; both
// calls accept null, which covers a build that failed. Pass it by reference, since a copy would
// free the same pointers twice.
struct Detour {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  ~Detour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Appends eight corners and twelve triangles. The bits of i pick the corner: bit 0 for x, bit 1
// for y, bit 2 for z, so corner 6 is min x, max y, max z. base is the number of vertices already
// there, 4 for the first box after the floor and 12 for the next.
void AddBoxTriangles(const Box& b, std::vector<float>& verts, std::vector<int>& tris) {
  const int base = static_cast<int>(verts.size() / 3);
  for (int i = 0; i < 8; ++i) {
    verts.push_back(i & 1 ? b.max.x : b.min.x);
    verts.push_back(i & 2 ? b.max.y : b.min.y);
    verts.push_back(i & 4 ? b.max.z : b.min.z);
  }
  // Quads with counter-clockwise winding seen from outside (Recast's up-facing is CCW from above).
  const int quads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                           {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  // Each quad is split along its first and third corner, which keeps the winding in both
  // triangles. The winding matters because Recast takes the slope from the triangle's normal.
  for (const auto& q : quads) {
    tris.insert(tris.end(),
                {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
  }
}

// Builds a single-tile navmesh the standard way; returns false on failure.
bool BuildDetour(const std::vector<Box>& boxes, Detour& out) {
  std::vector<float> verts = {-Half, 0, -Half, Half, 0, -Half, Half, 0, Half, -Half, 0, Half};
  // The order 0, 2, 1 makes the floor's normal point up; the other way round it would not be
  // marked walkable.
  std::vector<int> tris = {0, 2, 1, 0, 3, 2};
  for (const Box& b : boxes) AddBoxTriangles(b, verts, tris);
  const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = Cell;
  cfg.ch = 0.2f;
  cfg.walkableSlopeAngle = 45.0f;
  // Agent sizes become whole cells, rounded to the strict side: height 2.0 / 0.2 gives 10, climb
  // 0.3 / 0.2 goes down to 1, and radius 0.3 / 0.25 goes up to 2. Recast therefore keeps 0.5 m
  // from walls here.
  cfg.walkableHeight = static_cast<int>(std::ceil(2.0f / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(0.3f / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(Radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // An isolated region under 64 cells, 4 square metres at this cell size, is dropped. The top of a
  // 1.4 m table has about 2, so it can't become an island of its own.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  // The bounds start from the first vertex and grow over the rest, hence the loop from 1.
  rcVcopy(cfg.bmin, verts.data());
  rcVcopy(cfg.bmax, verts.data());
  for (int i = 1; i < nv; ++i) {
    rcVmin(cfg.bmin, &verts[i * 3]);
    rcVmax(cfg.bmax, &verts[i * 3]);
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  // Zero is Recast's unwalkable area. The marking call below writes only the triangles that are
  // flat enough, so the others must already hold zero.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt,
                          areas.data());
  rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                       cfg.walkableClimb);
  // This filter can make spans walkable again, so it runs before the two that take walkability
  // away. All three must come before the compact heightfield, which is built from the walkable
  // spans alone.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  // Erosion comes before the distance field and the regions, as both are computed from what is
  // left walkable. The regions in turn need the distance field.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  // The detail mesh still reads heights from the compact heightfield, so chf can be freed only
  // after this call.
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  // A default dtQueryFilter rejects polygons whose flags are all zero, which is how Recast leaves
  // them. Without this loop every query would find nothing.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = 2.0f;
  params.walkableRadius = Radius;
  params.walkableClimb = 0.3f;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // The tile data is a copy of what params points to, so both meshes can go right after it, before
  // the test, and a failed build frees them too.
  const bool built = dtCreateNavMeshData(&params, &data, &size);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  if (!built) return false;
  // Old contents are released only once the new data exists, so a failed build leaves out as it
  // was.
  dtFreeNavMeshQuery(out.query);
  dtFreeNavMesh(out.mesh);
  out.mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands data over to the mesh, which frees it with the tile; it must not be
  // freed here.
  out.mesh->init(data, size, DT_TILE_FREE_DATA);
  out.query = dtAllocNavMeshQuery();
  out.query->init(out.mesh, 2048);
  return true;
}

// One Detour path query as a game would make it; returns the path length, -1 when it failed.
float DetourPath(Detour& d, glm::vec2 a, glm::vec2 b) {
  // Half extents of the search box. With 0.5 m up and down it stays near the floor and doesn't
  // reach a table top at 1 m. The y of a glm::vec2 is the world's z throughout.
  const float ext[3] = {1.0f, 0.5f, 1.0f};
  const float sp[3] = {a.x, 0.0f, a.y}, ep[3] = {b.x, 0.0f, b.y};
  dtPolyRef sref = 0, eref = 0;
  float snear[3], enear[3];
  d.query->findNearestPoly(sp, ext, &d.filter, &sref, snear);
  d.query->findNearestPoly(ep, ext, &d.filter, &eref, enear);
  if (!sref || !eref) return -1.0f;
  dtPolyRef polys[256];
  int npolys = 0;
  // The corridor holds at most 256 polygons, the size of the array. findStraightPath then pulls it
  // tight into corner points, whose distances are summed.
  d.query->findPath(sref, eref, snear, enear, &d.filter, polys, &npolys, 256);
  if (npolys == 0) return -1.0f;
  float straight[256 * 3];
  unsigned char flags[256];
  dtPolyRef refs[256];
  int n = 0;
  d.query->findStraightPath(snear, enear, polys, npolys, straight, flags, refs, &n, 256);
  float len = 0.0f;
  // Points are packed as x, y, z, so for i = 1 this takes elements 3 and 0 for x, 5 and 2 for z.
  // Height is left out to match Length, which measures our path in 2D.
  for (int i = 1; i < n; ++i)
    len += std::hypot(straight[i * 3] - straight[i * 3 - 3],
                      straight[i * 3 + 2] - straight[i * 3 - 1]);
  return len;
}

struct Scene {
  platform::World world;
  platform::NavGrid* grid = nullptr;
};

void BuildScene(const std::vector<Box>& boxes, Scene& s) {
  s.world.AddSystem<platform::NavSystem>();
  platform::Node* root = s.world.CreateNode("GameManager");
  s.grid = root->AddComponent<platform::NavGrid>();
  s.grid->size = glm::vec2(2.0f * Half);
  s.grid->cellSize = Cell;
  s.grid->agentRadius = Radius;
  for (const Box& b : boxes) {
    platform::Node* n = s.world.CreateNode("Obstacle", root);
    // A box collider is placed by its centre and full size: the left shop's north wall gets centre
    // (-14, 1.5, 10.15) and size (20, 3, 0.3).
    n->SetPosition((b.min + b.max) * 0.5f);
    n->AddComponent<platform::BoxCollider>()->size = b.max - b.min;
  }
  // The scan reads the colliders, so it must follow the loop that creates them.
  s.grid->Scan();
}

float Length(const std::vector<glm::vec2>& path) {
  float len = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) len += glm::distance(path[i - 1], path[i]);
  return len;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Takes the vector by value so that sorting leaves the caller's order alone. The index is rounded
// down, with no interpolation: 10000 values at 0.99 give 9899.01, so element 9899. The vector must
// not be empty, or size() - 1 wraps round.
double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Points on free floor, by both maps' judgement.
std::vector<glm::vec2> FreePoints(Scene& s, Detour& d, int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> coord(-Half + 0.5f, Half - 0.5f);
  std::vector<glm::vec2> points;
  const float ext[3] = {0.05f, 0.5f, 0.05f};
  // Draws points until enough pass both tests, so the two maps must share some free floor or the
  // loop won't end.
  while (static_cast<int>(points.size()) < count) {
    const glm::vec2 p{coord(rng), coord(rng)};
    if (s.grid->Cells().BlockedAt(p)) continue;
    const float at[3] = {p.x, 0.0f, p.y};
    dtPolyRef ref = 0;
    float nearest[3];
    d.query->findNearestPoly(at, ext, &d.filter, &ref, nearest);
    // A polygon close by is not enough: the nearest point on it must be p itself, within 1 mm,
    // which means p lies on the navmesh.
    if (!ref || std::abs(nearest[0] - p.x) > 1e-3f || std::abs(nearest[2] - p.y) > 1e-3f) continue;
    points.push_back(p);
  }
  return points;
}

// Sets up both maps from one list of boxes, then measures path queries, rescans and agents in that
// order. The fixed seed and the single rng make the points repeat from run to run, as long as the
// order of the FreePoints calls stays the same.
void Run(benchmark::State& state) {
  const std::vector<Box> boxes = Level();
  std::mt19937 rng(1234);
  Detour detour;
  Scene scene;
  BuildScene(boxes, scene);
  if (!BuildDetour(boxes, detour)) {
    state.SkipWithError("Recast build failed");
    return;
  }
  const std::vector<glm::vec2> points = FreePoints(scene, detour, 2 * Pairs, rng);

  std::vector<double> ours(Pairs), theirs(Pairs);
  double ourLength = 0.0, theirLength = 0.0;
  int longer = 0;  // pairs where ours is more than 2 % longer than Detour's
  std::vector<glm::vec2> path;
  path.reserve(256);
  for (auto _ : state) {
    // Totals restart with each iteration, since the means further down divide by one round of
    // Pairs.
    ourLength = theirLength = 0.0;
    longer = 0;
    for (int i = 0; i < Pairs; ++i) {
      const glm::vec2 a = points[2 * i], b = points[2 * i + 1];
      // t1 ends our query and starts Detour's. The lengths of our path are taken after t2, so they
      // count for neither side.
      auto t0 = Clock::now();
      scene.grid->FindPath({a.x, 0.0f, a.y}, {b.x, 0.0f, b.y}, path);
      auto t1 = Clock::now();
      const float theirLen = DetourPath(detour, a, b);
      auto t2 = Clock::now();
      ours[i] = Micros(t1 - t0);
      theirs[i] = Micros(t2 - t1);
      ourLength += Length(path);
      // The extra centimetre keeps rounding on very short paths from counting: for 10 m the limit
      // is 10.21 m.
      if (Length(path) > 1.02f * theirLen + 0.01f) ++longer;
      // A failed query returns -1, which must not shorten the sum.
      theirLength += std::max(theirLen, 0.0f);
    }
  }

  // Rescans: our whole grid and graph from the colliders, against a full Recast build.
  std::vector<double> ourScan, theirScan;
  for (int i = 0; i < 20; ++i) {
    auto t0 = Clock::now();
    scene.grid->Scan();
    ourScan.push_back(Micros(Clock::now() - t0));
    if (i % 4 != 3) continue;  // in turns: four of ours, one of theirs
    // Constructed before the clock starts and destroyed after it is read, so freeing the mesh is
    // not timed. The turns give 20 scans of ours and 5 builds of theirs.
    Detour fresh;
    t0 = Clock::now();
    BuildDetour(boxes, fresh);
    theirScan.push_back(Micros(Clock::now() - t0));
  }

  // 300 agents wandering for 60 s of game time at 60 frames per second.
  const std::vector<glm::vec2> spots = FreePoints(scene, detour, 4000, rng);
  std::vector<bench::Wanderer*> walkers;
  for (int i = 0; i < 300; ++i) {
    platform::Node* n = scene.world.CreateNode("Walker");
    // The largest index is 299 * 13 = 3887, below the 4000 spots, so no two walkers start on the
    // same one.
    const glm::vec2 p = spots[(i * 13) % spots.size()];
    n->SetPosition({p.x, 0.0f, p.y});
    n->AddComponent<platform::NavAgent>();
    auto* w = n->AddComponent<bench::Wanderer>();
    // Walkers share the vector through a pointer, so it has to stay in place while the world
    // steps.
    w->spots = &spots;
    w->next = static_cast<std::uint32_t>(i * 7);
    walkers.push_back(w);
  }
  // The first step with the new agents is taken before the clock starts.
  scene.world.Step(1.0f / 60.0f);
  const int frames = 3600;
  auto t0 = Clock::now();
  for (int f = 0; f < frames; ++f) scene.world.Step(1.0f / 60.0f);
  const double frameMs = Micros(Clock::now() - t0) / 1000.0 / frames;

  int arrivals = 0;
  for (const bench::Wanderer* w : walkers) arrivals += w->arrivals;

  const double med = Percentile(ours, 0.5), refMed = Percentile(theirs, 0.5);
  const double meanLen = ourLength / Pairs, refLen = theirLength / Pairs;
  const double scan = Percentile(ourScan, 0.5), refScan = Percentile(theirScan, 0.5);
  state.counters["p99_us"] = Percentile(ours, 0.99);
  state.counters["detour_p99_us"] = Percentile(theirs, 0.99);
  std::printf("regions=%d cells=%dx%d destinations_walked=%d pairs_over_2pc_longer=%d/%d\n",
              scene.grid->Regions().RegionCount(), scene.grid->Cells().Cols(),
              scene.grid->Cells().Rows(), arrivals, longer, Pairs);
  bench::Headline("path_query", med, refMed, "us");
  bench::Headline("path_query_p99", Percentile(ours, 0.99), Percentile(theirs, 0.99), "us");
  bench::Headline("path_length", meanLen, refLen, "m");
  bench::Headline("nav_rescan", scan, refScan, "us");
  bench::BudgetHeadline("agents_300", frameMs, bench::FrameBudgetMs, "ms");
}

}  // namespace

// One iteration is enough, as Run repeats its own measurements and takes percentiles over them.
BENCHMARK(Run)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
