"""The templates the counters, customers and bean areas copy at run time: the five goods, the
note of money dropped on the floor and the sack of coffee beans. Each is drawn from its own
origin at floor level, small enough that a stack of them fits the player's tray."""
from level.parts import DRINKS, CREAM, part, v

PAPER = "#FBF6EC"
CLEAR = "#E3EDF1"     # the rim and base of a clear plastic cup
LID = "#4A3226"
MUG = "#F4EAD8"
MONEY = "#4FAE5B"
MONEY_DARK = "#2F8A44"


def node(name, children, pos=(0, 0, 0), rot=None, components=None):
    n = {"name": name, "position": v(*pos), "components": components or [], "children": children}
    if rot:
        n["rotation"] = v(*rot)
    return n


def goods(name, children, fly_clip=False):
    """A goods item of the kind `name`, which plays its making sequence; with its own animation
    controller for the flight into its slot."""
    components = [{"type": "CoffeeController", "commodityType": name}]
    if fly_clip:
        components.append({"type": "Animator", "clipNames": ["Fly"], "clipLengths": [0.5]})
    return {"name": name, "components": components, "children": children}


def clear_cup(drink, content_top=0.36):
    """A clear cup: the drink ("Content", filled by its blend shape) between a base and a rim."""
    return [
        part("Base", "Cylinder", CLEAR, (0.25, 0.02, 0.25), (0, 0.01, 0)),
        node("Content", [], (0, content_top / 2, 0), components=[
            {"type": "MeshRenderer", "shape": "Cylinder", "color": drink,
             "size": v(0.245, content_top - 0.02, 0.245), "castShadow": True},
            {"type": "BlendShapes", "weights": [100]}]),
        part("Rim", "Cylinder", CLEAR, (0.27, 0.025, 0.27), (0, content_top, 0)),
    ]


def coffee():
    # The lid goes on after the coffee has spread over the top of the cup.
    return goods("Coffee", [
        part("Cup", "Cylinder", PAPER, (0.26, 0.36, 0.26), (0, 0.18, 0), shadow=True),
        part("Sleeve", "Cylinder", "#8A5A3C", (0.272, 0.13, 0.272), (0, 0.17, 0)),
        node("Content", [part("Coffee", "Cylinder", DRINKS["Coffee"], (0.235, 0.012, 0.235),
                              (0, 0, 0))], (0, 0.362, 0)),
        node("Cover", [
            part("Lid", "Cylinder", LID, (0.29, 0.035, 0.29), (0, 0.018, 0)),
            part("Dome", "Cylinder", LID, (0.22, 0.04, 0.22), (0, 0.05, 0)),
            part("Sip", "Box", "#2E1F17", (0.05, 0.012, 0.03), (0, 0.071, -0.07)),
        ], (0, 0.36, 0)),
    ], fly_clip=True)


def frappuccino():
    return goods("Frappuccino", clear_cup(DRINKS["Frappuccino"]) + [
        node("Cream", [
            part("Swirl", "Sphere", CREAM, (0.25, 0.13, 0.25), (0, 0, 0)),
            part("Peak", "Sphere", CREAM, (0.14, 0.12, 0.14), (0, 0.07, 0)),
            part("Drizzle", "Sphere", "#7A4A2E", (0.17, 0.03, 0.06), (0, 0.075, 0), rot=(0, 35, 0)),
        ], (0, 0.38, 0)),
        node("Cover", [
            part("Ring", "Cylinder", CLEAR, (0.28, 0.02, 0.28), (0, 0, 0)),
            part("Straw", "Cylinder", "#5CC26A", (0.035, 0.42, 0.035), (0.05, 0.12, 0), rot=(0, 0, -12)),
        ], (0, 0.37, 0)),
    ], fly_clip=True)


def latte():
    # The mug is solid: the milk shows only once "Content" has risen to the top.
    return goods("Latte", [
        part("Saucer", "Cylinder", MUG, (0.42, 0.03, 0.42), (0, 0.015, 0), shadow=True),
        part("Mug", "Cylinder", MUG, (0.3, 0.24, 0.3), (0, 0.135, 0)),
        part("Handle", "RoundedBox", MUG, (0.06, 0.15, 0.1), (0.175, 0.14, 0)),
        node("Content", [
            part("Milk", "Cylinder", DRINKS["Latte"], (0.27, 0.24, 0.27), (0, 0.145, 0)),
            part("Art", "Disc", "#FFF8EE", (0.13, 1, 0.1), (0, 0.266, 0)),
        ]),
    ])


def milk_tea():
    pearls = [part(f"Pearl{i}", "Sphere", "#2B1D16", (0.06, 0.06, 0.06), (x, 0.05, z))
              for i, (x, z) in enumerate([(0.1, 0.02), (-0.09, 0.05), (0.02, -0.1), (-0.04, 0.1),
                                          (0.07, -0.07)])]
    return goods("MilkTea", clear_cup(DRINKS["MilkTea"]) + pearls + [
        node("Cream", [part("Foam", "Cylinder", CREAM, (0.25, 0.05, 0.25), (0, 0, 0))],
             (0, 0.375, 0)),
        part("Straw", "Cylinder", "#E8A0B4", (0.045, 0.44, 0.045), (0.04, 0.34, 0), rot=(0, 0, -10)),
    ])


def cake():
    return goods("Cake", [
        part("Plate", "Cylinder", "#FFFFFF", (0.42, 0.025, 0.42), (0, 0.0125, 0), shadow=True),
        part("Sponge", "RoundedBox", "#F7D9A8", (0.3, 0.1, 0.22), (0, 0.075, 0)),
        part("Filling", "Box", CREAM, (0.29, 0.025, 0.21), (0, 0.135, 0)),
        part("Top", "RoundedBox", "#F7D9A8", (0.3, 0.07, 0.22), (0, 0.18, 0)),
        part("Frosting", "RoundedBox", DRINKS["Cake"], (0.31, 0.05, 0.23), (0, 0.235, 0)),
        part("Berry", "Sphere", "#D8413A", (0.08, 0.08, 0.08), (0, 0.29, 0)),
    ])


def money():
    """A green note that spins and bobs while its "Money" clip plays; "Trail" sparkles in flight.
    Its price is set by the customer who drops it."""
    sparkles = [part(f"Spark{i}", "Sphere", c, (0.08, 0.08, 0.08), p) for i, (c, p) in enumerate(
        [("#FFE68E", (0.25, 0.05, 0)), ("#CDEFC4", (-0.22, -0.05, 0.1)), ("#FFFFFF", (0, 0.1, -0.2))])]
    trail = {"name": "Trail", "active": False, "components": [
        {"type": "ParticleEffect", "duration": 0.4, "loop": True},
        {"type": "PuffMotion", "turns": 0.5}], "children": sparkles}
    return {"name": "Money", "components": [
        {"type": "Animator", "clipNames": ["Money"], "clipLengths": [1.6], "defaultState": "Money"},
        {"type": "IdleSpin", "model": "Model", "turns": 1, "bobHeight": 0.05},
        {"type": "SphereCollider", "radius": 0.3, "isTrigger": True},
        {"type": "Price"}],
        "children": [
            node("Model", [
                part("Note", "RoundedBox", MONEY, (0.5, 0.05, 0.27), (0, 0, 0), shadow=True),
                part("Band", "Box", MONEY_DARK, (0.16, 0.052, 0.272), (0, 0, 0)),
                part("Emblem", "Cylinder", "#CDEFC4", (0.11, 0.056, 0.11), (0, 0, 0)),
            ], rot=(0, 0, 8)),
            trail,
        ]}


def coffee_bean():
    """A sack of beans: what the delivery car brings and the machine takes. It is goods of the
    kind "CoffeeBean", so a tray tells it from the drinks."""
    sack = [
        part("Sack", "RoundedBox", "#B08D5E", (0.36, 0.44, 0.3), (0, 0.22, 0), shadow=True),
        part("Neck", "Cylinder", "#9C7A4E", (0.2, 0.08, 0.2), (0, 0.47, 0)),
        part("Tie", "Cylinder", "#5B3A24", (0.22, 0.03, 0.22), (0, 0.45, 0)),
        part("Bean", "Sphere", "#5B3A24", (0.15, 0.2, 0.05), (0, 0.24, -0.15), rot=(0, 0, 25)),
        part("Groove", "Box", "#E2C9A0", (0.015, 0.16, 0.02), (0, 0.24, -0.172), rot=(0, 0, 25)),
    ]
    return goods("CoffeeBean", sack)


def templates():
    return {
        "Prefab/Money": money(),
        "Prefab/Coffee": coffee(),
        "Prefab/Frappuccino": frappuccino(),
        "Prefab/Latte": latte(),
        "Prefab/MilkTea": milk_tea(),
        "Prefab/Cake": cake(),
        "Prefab/CoffeeBean": coffee_bean(),
    }
