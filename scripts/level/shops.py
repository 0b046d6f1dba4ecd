"""The two coffee shops. Each shop node carries its ShopController and the hierarchy the game
expects: "Areas", "DiningTable", "Commoditys", "CoffeeBeans" (the buildings), "AiCreateLeft"
(where its customers come from), "Entrance", "Waiters" and "TakeAway"; "Building" holds the
walls, the doors and the bare screed that locked areas show; "Delivery" is its bean van's route
along the street (beans.py). Shop 2 is hidden until shop 1's
terrace (A4) is bought. Coordinates are local to the shop; shop 2 is shop 1 mirrored."""
import math

from level.parts import (WOOD, WOOD2, DECK, WAINSCOT, LOW_WALL, v, part, group, wall)
from level.furniture import table_model, bar_model, staff_desk, plant, chair
from level.counters import counter_nodes
from level import beans, customers, staff
from level.pads import building

SCREED = "#A59C90"  # the bare floor of an area not bought yet
HALF_X, HALF_Z = 12, 10  # a shop is 24 x 20

# The floor plan both shops share (shop 2 has it mirrored). Areas by their place: floor
# rectangles (x0, z0, x1, z1), the pad (x, z; none for the base area, bought from the start),
# bonus-event spots and plants. The base area is the middle, the aisle along the counters and
# the corner by the storehouse; then come the west, east and north-west floors.
AREA_PLAN = [
    ([(-4, -10, 6, 6), (-12, 6, 12, 10), (6, -10, 12, -3)], None,
     [(-1.5, -6.0), (1.5, 3.5), (8.5, -4.5)], [(-11.3, 7.2), (11.3, -3.6)]),
    ([(-12, -10, -4, 2)], (-2.9, -4.0), [(-6.0, -4.0), (-10.5, 0.8)], [(-11.2, -9.2)]),
    ([(6, -3, 12, 6)], (4.9, -2.0), [(8.0, 0.0), (8.0, 4.5)], []),
    ([(-12, 2, -4, 6)], (-2.9, 4.0), [(-8.2, 2.6), (-11.0, 5.4)], []),
]
TABLE_SPOTS = {"T1": (3.5, 1.5), "T2": (-8.5, -6.5), "T3": (-8.5, -1.5), "T5": (-10.0, 3.8),
               "T6": (-6.3, 3.8)}
BAR_SPOT = (10.8, 3.9)  # the bar counter T4
COUNTER_X = {"C5": -9.6, "C3": -6.4, "C4": -3.2, "C1": 0.0, "C2": 3.2, "C6": 6.4}  # on z 8.8
DESK = (4.5, -6.0)
QUEUE = [(4.5, -7.6), (5.7, -7.6), (6.9, -7.6)]  # the takeaway places, front first

# What each shop sells on that plan. Areas in plan order: id, state, price, next areas,
# tables. Tables: id, state, price, chairs, VIP. Counters: id, state, price, goods, manual.
# Bean areas: id, state, price, x, z. Shop 1's terrace A4 opens shop 2; its locked space covers
# the whole lot east of the shop, and its pad stands in the corner, away from where the bar's
# customers are served (a pad takes the coins of whoever stands on it).
#
# Shop 1's prices keep something new coming every minute and a half or so for half an hour: a
# few cheap first buys paid by coffee alone, then each thing (the desk's staff and upgrades
# too) about what the income of its moment earns in 80 s. The latte makes that income
# early; it stays level until the frappuccino counter brings the second stream of customers
# (`crowd`), which doubles it, and the dearer half of the list comes after.
SHOP1 = {
    "id": "Shop1", "x": 0, "mirror": 1, "floor": WOOD, "hidden": False,
    "areas": [("A0", "Show", 0, [], []),
              ("A1", "NeedGold", 50, ["A2", "A3"], ["T2", "T3"]),
              ("A2", "NotShow", 450, ["A4"], ["T4"]),
              ("A3", "NotShow", 480, ["A4"], ["T5", "T6"])],
    "terrace": ("A4", "NotShow", 1130, (10.8, 8.4)),
    "tables": [("T1", "Show", 0, 2, False), ("T2", "NotShow", 150, 4, False),
               ("T3", "NotShow", 80, 4, False), ("T5", "NotShow", 870, 2, True),
               ("T6", "NotShow", 640, 4, False)],
    "bar": ("T4", "NotShow", 480),
    "counters": [("C5", "NeedGold", 820, "Cake", False), ("C3", "NeedGold", 490, "MilkTea", False),
                 ("C4", "NeedGold", 510, "Frappuccino", False), ("C1", "Show", 0, "Coffee", False),
                 ("C2", "NeedGold", 200, "Latte", False), ("C6", "NeedGold", 430, "Coffee", True)],
    "beans": [("B1", "NeedGold", 430, 10.3, -8.6), ("B2", "NeedGold", 430, 10.3, -6.2)],
    "spawner": (-14, -12),
    "crowd": "C4",
}


def priced(items, prices):
    """Shop 1's items at shop 2's prices, by id (an id not listed keeps its price)."""
    return [(item[0], item[1], prices.get(item[0], item[2])) + tuple(item[3:]) for item in items]


# Shop 2, east of shop 1 across the path: the same tables, counters and bar, dearer, its first
# table seating four, one bean area.
SHOP2 = {
    "id": "Shop2", "x": 32, "mirror": -1, "floor": WOOD2, "hidden": True,
    "areas": [("B-A0", "Show", 0, [], []),
              ("B-A1", "NeedGold", 150, ["B-A2", "B-A3"], ["T2", "T3"]),
              ("B-A2", "NotShow", 900, [], ["T4"]),
              ("B-A3", "NotShow", 1800, [], ["T5", "T6"])],
    "terrace": None,
    "tables": [("T1", "Show", 0, 4, False)]
    + priced(SHOP1["tables"][1:], {"T2": 240, "T3": 240, "T5": 750, "T6": 600}),
    "bar": priced([SHOP1["bar"]], {"T4": 450})[0],
    "counters": priced(SHOP1["counters"], {"C5": 1800, "C3": 1050, "C4": 1350, "C2": 600, "C6": 750}),
    "beans": [("B1", "NeedGold", 360, 10.3, -6.2)],
    "spawner": (14, -12),
    "crowd": "B-A2",
}

# The lot east of shop 1 (terrace, path and shop 2), world x and z: closed until A4 is bought.
EAST_LOT = (12.2, -10.1, 47.0, 11.5)


def shifted(nodes, dx, dz):
    """The same nodes moved by (dx, dz): pieces authored in shop space placed in a building."""
    for n in nodes:
        p = n.get("position", [0, 0, 0])
        n["position"] = v(p[0] + dx, p[1], p[2] + dz)
    return nodes


def floor(name, rects, colors):
    """Planks running along x in rows of 1 m, toned by their row in shop space so that the
    pieces of a floor and its neighbours line up."""
    kids = []
    for x0, z0, x1, z1 in rects:
        for z in range(int(z0), int(z1)):
            kids.append(part(f"Plank{len(kids)}", "Box", colors[z % 2], (x1 - x0, 0.1, 0.98),
                             ((x0 + x1) / 2, -0.05, z + 0.5)))
    return group(name, kids)


def centre(rects):
    x0 = min(r[0] for r in rects)
    z0 = min(r[1] for r in rects)
    x1 = max(r[2] for r in rects)
    z1 = max(r[3] for r in rects)
    return (x0 + x1) / 2, (z0 + z1) / 2


class Mirror:
    """Shop space of one shop: shop 2 is shop 1 turned about the z axis."""

    def __init__(self, m):
        self.m = m

    def x(self, x):
        return self.m * x + 0.0  # never -0.0

    def rect(self, r):
        x0, z0, x1, z1 = r
        return (min(self.m * x0, self.m * x1), z0, max(self.m * x0, self.m * x1), z1)


def area_nodes(spec, path, mirror, shop_path):
    nodes = []
    for (aid, status, cost, nexts, tables), (rects, pad, spots, plants) in zip(spec["areas"], AREA_PLAN):
        rects = [mirror.rect(r) for r in rects]
        cx, cz = centre(rects)
        pieces = [floor("Floor", rects, spec["floor"])]
        pieces += [plant(f"Plant{i}", mirror.x(x), z) for i, (x, z) in enumerate(plants)]
        if pad is None:  # the base area holds the staff desk
            pieces += [staff_desk("StaffDesk", mirror.x(DESK[0]), DESK[1]), staff.mat(spec["id"], shop_path, mirror)]
        shifted(pieces, -cx, -cz)
        fields = {"nextAreas": [f"{path}/{n}" for n in nexts],
                  "diningTables": [f"{shop_path}/DiningTable/{t}" for t in tables]}
        locked = None
        if status != "Show":
            x0, z0, x1, z1 = rects[0]
            locked = (x0 - cx, z0 - cz, x1 - cx, z1 - cz)
        pad_at = (mirror.x(pad[0]) - cx, pad[1] - cz) if pad else (0, 0)
        events = group("EventPoint", [{"name": f"Spot{i}", "position": v(mirror.x(x) - cx, 0, z - cz)}
                                      for i, (x, z) in enumerate(spots)])
        nodes.append(building(path, aid, "AreaController", (cx, cz), aid, status, cost, pieces, pad_at,
                              fields, locked, children=[events]))
    if spec["terrace"]:
        nodes.append(terrace(path, spec["x"], *spec["terrace"]))
    return nodes


def terrace(path, shop_x, aid, status, cost, pad):
    """Shop 1's terrace between the shops: buying it opens shop 2."""
    cx, cz = 14.6, 3.75
    boards = floor("Deck", [(12.15, -2.5, 17.0, 10.0)], DECK)
    rail = [part(f"Post{i}", "Cylinder", WAINSCOT, (0.12, 0.9, 0.12), (17.0, 0.45, z))
            for i, z in enumerate(range(-2, 11, 2))]
    rail.append(part("Rail", "Box", WAINSCOT, (0.1, 0.08, 12.5), (17.0, 0.9, 3.75)))
    tables = []
    for i, z in enumerate((6.5, 2.0)):
        parasol = [part("Pole", "Cylinder", "#E9E1D2", (0.08, 2.2, 0.08), (0, 1.1, 0)),
                   part("Shade", "Cone", "#C8553D", (2.2, 0.6, 2.2), (0, 2.3, 0))]
        tables.append(group(f"TerraceTable{i}", table_model(2) + parasol, (14.5, 0, z)))
    pieces = shifted([boards, group("Railing", rail)] + tables, -cx, -cz)
    x0, z0, x1, z1 = EAST_LOT
    locked = (x0 - shop_x - cx, z0 - cz, x1 - shop_x - cx, z1 - cz)
    fields = {"isNewLevel": True, "newLevelScript": "Level/Shop2"}
    events = group("EventPoint", [{"name": "Spot0", "position": v(-1.0, 0, 0.0)},
                                  {"name": "Spot1", "position": v(0.5, 0, 4.5)}])
    return building(path, aid, "AreaController", (cx, cz), aid, status, cost, pieces,
                    (pad[0] - cx, pad[1] - cz), fields, locked, children=[events])


def table_nodes(spec, path, mirror):
    nodes = []
    for tid, status, cost, seats, vip in spec["tables"]:
        x, z = TABLE_SPOTS[tid]
        nodes.append(building(path, tid, "DiningTableController", (mirror.x(x), z), tid, status, cost,
                              table_model(seats, vip), (0, 0),
                              {"diningTableType": "Vip" if vip else "Deck"}))
    tid, status, cost = spec["bar"]
    nodes.append(building(path, tid, "DiningTableController", (mirror.x(BAR_SPOT[0]), BAR_SPOT[1]), tid,
                          status, cost, bar_model(side=-mirror.m), (0, 0), {"diningTableType": "BarCounter"}))
    return sorted(nodes, key=lambda n: n["name"])


def bean_nodes(spec, path, mirror):
    nodes = []
    for bid, status, cost, x, z in spec["beans"]:
        collect = {"type": "BoxCollider", "isTrigger": True, "center": v(0, 1, 0), "size": v(3.0, 2, 2.1)}
        nodes.append(building(path, bid, "CoffeeBean", (mirror.x(x), z), bid, status, cost, beans.area_model(),
                              (0, 0), {"collectCollider": f"{path}/{bid}"}, components=[collect],
                              children=[beans.points()], tag="CoffeeBeanArea", icon="Icon/CoffeeBean"))
    return nodes


def structure(spec, mirror):
    """Walls, doors and the screed under the areas."""
    x0, x1, z0, z1 = -HALF_X, HALF_X, -HALF_Z, HALF_Z
    side = mirror.x(HALF_X)  # the wall with an opening towards the other shop
    walls = [wall("North", x0, z1, x1, z1),
             wall("SouthWest", x0, z0, -2, z0, LOW_WALL),
             wall("SouthEast", 2, z0, x1, z0, LOW_WALL)]
    for sx, label in ((x0, "West"), (x1, "East")):
        if sx == side:  # an opening from z -2 to 2 onto the terrace or the path
            walls += [wall(label + "South", sx, z0, sx, -2), wall(label + "North", sx, 2, sx, z1)]
        else:
            walls.append(wall(label, sx, z0, sx, z1))
    screed = part("Screed", "Box", SCREED, (2 * HALF_X, 0.1, 2 * HALF_Z), (0, -0.056, 0))
    return [screed, group("Walls", walls), customers.doors("Door", 0, z0)]


def add_crowd(spec, groups, shop_path):
    """A second stream of customers, from beside the first spawner, that comes with the building
    `spec["crowd"]`: its spawner rides in that building's model, so it starts once the building
    is bought (after the model has popped in)."""
    for g in groups:
        for node in g.get("children", []):
            if node["name"] != spec["crowd"]:
                continue
            bx, _, bz = node["position"]
            sx, sz = spec["spawner"]
            model = next(kid for kid in node["children"] if kid["name"] == "Model")
            at = (sx - math.copysign(1.5, sx) - bx, 0, sz - bz)  # a step nearer the door
            model["children"].append(customers.spawner(shop_path, at, "AiCreateRight", first_after=5.0))
            return
    raise ValueError(f"{spec['id']}: no building {spec['crowd']} to bring the second crowd")


def shop(spec):
    name, mirror = spec["id"], Mirror(spec["mirror"])
    shop_path = f"Level/{name}"
    hidden = spec["hidden"]  # shop 2 waits for shop 1's terrace
    groups = [
        group("Building", structure(spec, mirror)),
        group("Areas", area_nodes(spec, shop_path + "/Areas", mirror, shop_path)),
        group("DiningTable", table_nodes(spec, shop_path + "/DiningTable", mirror)),
        group("Commoditys", counter_nodes(spec, shop_path + "/Commoditys", mirror, shop_path, COUNTER_X)),
        group("CoffeeBeans", bean_nodes(spec, shop_path + "/CoffeeBeans", mirror)),
        beans.delivery(name, spec["x"], shop_path + "/CoffeeBeans"),
    ]
    add_crowd(spec, groups, shop_path)
    sx, sz = spec["spawner"]  # on the pavement; shop space, not mirrored
    arrivals = customers.spawner(shop_path, (sx, 0, sz))
    if hidden:
        for g in groups + [arrivals]:
            g["active"] = False
    queue = customers.queue([(mirror.x(x), z) for x, z in QUEUE])
    logic = [
        arrivals,
        {"name": "Entrance", "position": v(0, 0, -8.5)},
        group("Waiters", staff.members(name, shop_path, mirror)),
        group("TakeAway", [queue]),
    ]
    reveal = [f"{shop_path}/{g['name']}" for g in groups + [arrivals]] if hidden else []
    node = group(name, groups + logic, (spec["x"], 0, 0))
    node["components"] = [{"type": "ShopController", "id": name, "unlockLevelShowModels": reveal}]
    return node


def shops():
    """Shop 1 in the middle of the lot, shop 2 east of it across the path."""
    return [shop(SHOP1), shop(SHOP2)]
