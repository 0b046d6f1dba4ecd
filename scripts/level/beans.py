"""Coffee beans: the bean areas' pallets with their slots, the bean intake's script on the manual
coffee counter, and each shop's delivery van with its route along the street.

A bean area ("CoffeeBean" building) holds its beans on "Points", one child per slot, outside its
"Model" so that a pop-in does not scale them. The van ("Delivery", a TransportCar) is loaded at
"StartPoint" west of the shops, drives east along the road's south lane to "StopPoint", pulls
across to the kerb in front of its shop ("StorehousePoint": shop 1's storehouse, shop 2's own
bean area) and throws its beans over the fence onto the free slots; empty, it drives off east to
"EndPoint". The van never leaves the road: the lot's fence stays shut, and the traffic (cars.py)
keeps to the south lane, clear of a van at the kerb.

The van's manoeuvre is fixed in its code in route units (20 a second along the road, a pull-in
of 10 across and 7 along), sized for a wide yard; our street is narrow, so the route is drawn at
ROUTE_SCALE (the pull-in crosses from the south lane to the kerb) and the van under it is scaled
back to metres."""
from level.parts import COUNTER, STEEL, v, part, solid, group

SLOT_XS = (-0.7, 0.0, 0.7)  # the three slots along a pallet, m
PALLET_TOP = 0.15

ROUTE_SCALE = 0.3125  # metres per route unit
PULL_IN = (-10, 7)    # route units across (x) and along (z), as the van's code moves
LANE_Z = -18.55       # world z of the lane the van drives in
KERB_Z = -15.35       # world z of the van parked by the kerb, its open back door clear of the fence
START_X, END_X = -40.0, 70.0  # world x where the van is loaded and where it drives off to
PARKED_X = {"Shop1": 14.5, "Shop2": 22.5}  # world x of the parked van: the storehouse, shop 2's area

VAN = "#F4EDE1"
VAN_TRIM = "#6F4E37"
TYRE = "#2B2B2B"
WINDOW = "#3E5868"
PLACES = 8  # beans the van carries
BEAN_SCALE = 1.5  # the van's places hold beans at the size goods have on a counter


def area_model():
    """A bare pallet: the beans on its slots are the only sacks on it."""
    runners = [part(f"Runner{i}", "Box", "#A9804F", (2.2, 0.06, 0.12), (0, 0.03, z))
               for i, z in enumerate((-0.36, 0, 0.36))]
    boards = [part(f"Board{i}", "Box", "#C9A16E", (0.42, 0.06, 0.9), (x, 0.11, 0), shadow=True)
              for i, x in enumerate((-0.88, -0.44, 0, 0.44, 0.88))]
    return [solid("Pallet", (0, 0, 0), (2.2, 0.9), runners + boards)]


def points():
    """The area's slots, on the pallet's top."""
    return group("Points", [{"name": f"Slot{i}", "position": v(x, PALLET_TOP, 0)}
                            for i, x in enumerate(SLOT_XS)])


def intake_script(counter_path):
    """The intake's script: every bean put in owes one coffee to the counter at `counter_path`."""
    return {"type": "PutInCoffeeBean", "parentScript": counter_path}


def wheel(name, x, z):
    return part(name, "Cylinder", TYRE, (0.72, 0.26, 0.72), (x, 0.36, z), rot=(0, 0, 90))


def door(name, side):
    """A back door hinged at the van's back corner on `side` (-1 left, 1 right), its leaf
    reaching to the middle; the code swings it out by 135 degrees."""
    return {"name": name, "position": v(side * 0.95, 0, -2.2), "children": [
        part("Leaf", "Box", VAN, (0.94, 1.68, 0.05), (-side * 0.47, 1.36, -0.03)),
        part("Window", "Box", WINDOW, (0.6, 0.4, 0.02), (-side * 0.47, 1.8, -0.06)),
        part("Handle", "Box", STEEL, (0.04, 0.18, 0.04), (-side * 0.86, 1.3, -0.07)),
    ]}


def van():
    """The delivery van, "Car", facing +z: a cab at the front, the cargo box behind it open at
    the back behind its two doors, and the places of the beans it carries on its floor. The
    places turn the beans to face the way the road runs, so that they land square on a pallet, and
size them (a bean keeps its size on the way to the pallet and the tray)."""
    body = [
        part("Floor", "Box", COUNTER, (1.9, 0.12, 3.1), (0, 0.56, -0.65)),
        part("Roof", "Box", VAN, (1.9, 0.08, 3.1), (0, 2.24, -0.65), shadow=True),
        part("SideL", "Box", VAN, (0.06, 1.64, 3.1), (-0.92, 1.4, -0.65)),
        part("SideR", "Box", VAN, (0.06, 1.64, 3.1), (0.92, 1.4, -0.65)),
        part("Bulkhead", "Box", VAN, (1.9, 1.64, 0.06), (0, 1.4, 0.87)),
        part("StripeL", "Box", VAN_TRIM, (0.07, 0.22, 3.1), (-0.93, 1.0, -0.65)),
        part("StripeR", "Box", VAN_TRIM, (0.07, 0.22, 3.1), (0.93, 1.0, -0.65)),
        part("BadgeL", "Cylinder", VAN_TRIM, (0.8, 0.04, 0.8), (-0.95, 1.6, -0.6), rot=(0, 0, 90)),
        part("BeanL", "Sphere", "#E9D8BC", (0.04, 0.46, 0.3), (-0.975, 1.6, -0.6)),
        part("BadgeR", "Cylinder", VAN_TRIM, (0.8, 0.04, 0.8), (0.95, 1.6, -0.6), rot=(0, 0, 90)),
        part("BeanR", "Sphere", "#E9D8BC", (0.04, 0.46, 0.3), (0.975, 1.6, -0.6)),
        part("Cab", "RoundedBox", VAN, (1.9, 1.45, 1.35), (0, 1.2, 1.55), shadow=True),
        part("Windscreen", "Box", WINDOW, (1.7, 0.55, 0.05), (0, 1.58, 2.22), rot=(-18, 0, 0)),
        part("WindowL", "Box", WINDOW, (0.05, 0.45, 0.8), (-0.96, 1.6, 1.6)),
        part("WindowR", "Box", WINDOW, (0.05, 0.45, 0.8), (0.96, 1.6, 1.6)),
        part("Bumper", "Box", "#4B4D52", (1.95, 0.22, 0.12), (0, 0.5, 2.24)),
        part("LampL", "Box", "#FFF6C8", (0.3, 0.14, 0.04), (-0.68, 0.85, 2.24)),
        part("LampR", "Box", "#FFF6C8", (0.3, 0.14, 0.04), (0.68, 0.85, 2.24)),
        part("Step", "Box", "#4B4D52", (1.9, 0.1, 0.25), (0, 0.42, -2.25)),
        wheel("WheelFL", -0.86, 1.45), wheel("WheelFR", 0.86, 1.45),
        wheel("WheelBL", -0.86, -1.35), wheel("WheelBR", 0.86, -1.35),
    ]
    model = {"name": "Model", "children": body + [door("Left", -1), door("Right", 1)]}
    # Two rows of four across the floor; the back row, nearest the doors, is unloaded first.
    places = [{"name": f"Place{i}", "position": v(-0.63 + 0.42 * (i % 4), 0.62, -0.7 - 0.6 * (i // 4)),
               "rotation": v(0, -90, 0), "scale": v(BEAN_SCALE, BEAN_SCALE, BEAN_SCALE)} for i in range(PLACES)]
    return {"name": "Car", "children": [model, group("CoffeeBeans", places)]}


def delivery(shop_id, shop_x, areas_path):
    """The van's route for shop `shop_id` (whose node stands at world x `shop_x`), filling the
    bean areas under `areas_path`. Its node is the route's origin: the stop, where the van
    leaves the lane, facing east along the route's z."""
    stop_x = PARKED_X[shop_id] - PULL_IN[1] * ROUTE_SCALE

    def along(x):  # route z of a world x on the lane
        return (x - stop_x) / ROUTE_SCALE

    across = (LANE_Z - KERB_Z) / ROUTE_SCALE  # route x of the kerb: the route's x points south
    car = van()
    car["position"] = v(0, 0, along(START_X))
    car["scale"] = v(*[1 / ROUTE_SCALE] * 3)
    markers = [
        {"name": "StartPoint", "position": v(0, 0, along(START_X))},
        {"name": "StopPoint", "position": v(0, 0, 0)},
        {"name": "StorehousePoint", "position": v(across, 0, PULL_IN[1])},
        {"name": "EndPoint", "position": v(0, 0, along(END_X))},
    ]
    return {"name": "Delivery", "position": v(stop_x - shop_x, 0, LANE_Z), "rotation": v(0, 90, 0),
            "scale": v(*[ROUTE_SCALE] * 3),
            "components": [{"type": "TransportCar", "coffeeBeanAreas": areas_path}],
            "children": [car] + markers}
