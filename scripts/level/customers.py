"""Customers: their looks (the templates the spawners copy), the spawner outside each shop, the
takeaway queue by the staff desk, the doors that slide open for them, and the hub that tells
the waiters who sat down. A customer faces +z; its order bubble floats over its head."""
from level.parts import GLASS, WAINSCOT, v, part, group

SKINS = ["#F1C8A0", "#D9A37A", "#A8714E", "#7A4E35"]
# name, skin, shirt, trousers, hair colour, hair style
LOOKS = [
    ("Customer0", SKINS[0], "#D9534F", "#3A3F4B", "#5B3A24", "short"),
    ("Customer1", SKINS[1], "#5CB85C", "#4A4A58", "#2B1D16", "bun"),
    ("Customer2", SKINS[2], "#F0AD4E", "#2F4858", "#1E1411", "beanie"),
    ("Customer3", SKINS[3], "#8E6CC0", "#3B3B3B", "#141010", "long"),
    ("Customer4", SKINS[0], "#4FA3C7", "#5A4636", "#C9A15B", "long"),
    ("Customer5", SKINS[1], "#E77FA6", "#34495E", "#6B3E26", "short"),
]
TEMPLATES = [f"Resources/Prefab/{look[0]}" for look in LOOKS]
HAT = {"beanie": "#2F6FB5"}

# The poses a customer shows ("Status"): walking, standing in a queue, seated and standing up.
CLIPS = [("NormalIdle", 1.2), ("Move", 0.6), ("DeckSitDown", 0.5), ("BarCounterSitDown", 0.5),
         ("DeckStandUp", 0.4), ("BarCounterStandUp", 0.4)]

LEAF_WIDTH = 1.849561  # a door leaf spans from its pivot to the middle of the opening


def hair(style, colour):
    if style == "beanie":
        return [part("Beanie", "Sphere", HAT["beanie"], (0.52, 0.36, 0.52), (0, 1.66, -0.01)),
                part("Rim", "Cylinder", HAT["beanie"], (0.53, 0.08, 0.53), (0, 1.6, 0)),
                part("Bobble", "Sphere", "#F4EDE1", (0.14, 0.14, 0.14), (0, 1.86, -0.02))]
    kids = [part("Hair", "Sphere", colour, (0.52, 0.34, 0.52), (0, 1.64, -0.03))]
    if style == "bun":
        kids.append(part("Bun", "Sphere", colour, (0.22, 0.22, 0.22), (0, 1.83, -0.12)))
    if style == "long":
        kids.append(part("Tail", "Capsule", colour, (0.36, 0.26, 0.2), (0, 1.38, -0.18)))
    return kids


def laptop():
    """Carried closed at the left side; on the table the lid ("Screen") opens by 105 degrees
    about its hinge at the far edge, the display facing the sitter."""
    screen = {"name": "Screen", "position": v(0, 0.02, 0.12), "children": [
        part("Lid", "RoundedBox", "#B9C0C8", (0.34, 0.016, 0.24), (0, 0.008, -0.12)),
        part("Display", "Box", "#5FB6E8", (0.3, 0.004, 0.2), (0, -0.001, -0.12)),
    ]}
    return {"name": "Computer", "active": False, "position": v(-0.1, -0.12, 0.04),
            "rotation": v(0, 0, 90), "children": [
                part("Base", "RoundedBox", "#9AA3AE", (0.34, 0.02, 0.24), (0, 0.01, 0), shadow=True),
                part("Keys", "Box", "#3A3F4B", (0.28, 0.004, 0.12), (0, 0.021, -0.02)),
                screen]}


def bag():
    """The takeaway bag, in the right hand once served at a queue."""
    return {"name": "Pack", "active": False, "position": v(0.06, -0.32, 0.06), "children": [
        part("Bag", "RoundedBox", "#C9A06B", (0.24, 0.28, 0.14), (0, -0.06, 0), shadow=True),
        part("Band", "Box", "#6F4E37", (0.245, 0.06, 0.145), (0, -0.02, 0)),
        part("Handle", "Box", "#8A6A45", (0.12, 0.08, 0.02), (0, 0.12, 0)),
    ]}


def bubble():
    """The canvas over the head: the order bubble with the goods' icon, and the packing bar."""
    need = {"name": "Need", "active": False, "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 10], "sizeOffset": [84, 84]},
        {"type": "Image", "sprite": "Icon/Ui/Bubble", "color": "#FFFFFFFF", "raycastTarget": False}],
        "children": [{"name": "Icon", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 6], "sizeOffset": [54, 54]},
            {"type": "Image", "sprite": "Icon/Coffee", "color": "#FFFFFFFF", "raycastTarget": False}]}]}
    bar = {"name": "Progress", "active": False, "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -44], "sizeOffset": [96, 16]},
        {"type": "Image", "sprite": "Icon/Ui/FillBar", "color": "#5CC26AFF", "raycastTarget": False,
         "fillMethod": "Horizontal", "fillOrigin": "Left", "fillAmount": 0}]}
    # Shown only while the bubble or the bar is up.
    return {"name": "Canvas", "active": False, "position": v(0, 2.3, 0), "scale": v(0.01, 0.01, 0.01),
            "components": [
        {"type": "RectTransform", "sizeOffset": [100, 120]},
        {"type": "Canvas", "mode": "WorldSpace"}], "children": [need, bar]}


def customer(name, skin, shirt, trousers, hair_colour, style):
    arm_l = part("ArmL", "Capsule", shirt, (0.16, 0.26, 0.16), (-0.38, 0.95, 0), rot=(0, 0, -8))
    arm_l["children"] = [laptop()]
    arm_r = part("ArmR", "Capsule", shirt, (0.16, 0.26, 0.16), (0.38, 0.95, 0), rot=(0, 0, 8))
    arm_r["children"] = [bag()]
    head = [part("Head", "Sphere", skin, (0.48, 0.48, 0.48), (0, 1.52, 0)),
            part("EyeL", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (-0.1, 1.56, 0.22)),
            part("EyeR", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (0.1, 1.56, 0.22))] + hair(style, hair_colour)
    # Everything above the legs rides on "Torso", so the pose moves three nodes a frame.
    torso = group("Torso", [part("Body", "Capsule", shirt, (0.62, 0.42, 0.48), (0, 0.9, 0), shadow=True),
                            arm_l, arm_r] + head)
    figure = [
        part("LegL", "Capsule", trousers, (0.22, 0.22, 0.22), (-0.13, 0.24, 0)),
        part("LegR", "Capsule", trousers, (0.22, 0.22, 0.22), (0.13, 0.24, 0)),
        torso]
    model = {"name": "Model", "components": [
        {"type": "Animator", "clipNames": [c for c, _ in CLIPS], "clipLengths": [t for _, t in CLIPS],
         "defaultState": "NormalIdle"},
        {"type": "PoseMotion", "bodyParts": ["Torso"], "leftLeg": "LegL", "rightLeg": "LegR",
         "leftArm": "", "rightArm": ""}],
        "children": figure}
    return {"name": name, "tag": "Customer", "layer": "Customer", "components": [
        {"type": "CustomerController", "pack": "Model/Torso/ArmR/Pack",
         "computer": "Model/Torso/ArmL/Computer"},
        {"type": "NavAgent", "speed": 3.0, "acceleration": 8, "angularSpeed": 540,
         "stoppingDistance": 0.05},
        # A sphere round the body: what the player's reach and the doors find, cheap to follow.
        {"type": "SphereCollider", "center": v(0, 0.9, 0), "radius": 0.45}],
        "children": [model, bubble()]}


def templates():
    return {f"Prefab/{look[0]}": customer(*look) for look in LOOKS}


def spawner(shop_path, pos, name="AiCreateLeft", first_after=0.0):
    """The shop's "AiCreateLeft": customers of every look come from here and go back here.
    Another spawner brings more of them; `first_after` seconds pass before its first one."""
    manager = {"type": "CustomerCreateManager", "customerTemplates": TEMPLATES, "shopContent": shop_path}
    if first_after:
        manager["timer"] = 5.0 - first_after  # the game's interval between two customers
    return {"name": name, "position": v(*pos), "components": [manager]}


def queue(places):
    """A takeaway queue: its children are the places (x, z), the front first. It opens with a
    hired cashier."""
    node = group("Queue", [{"name": f"Point{i}", "position": v(x, 0, z)} for i, (x, z) in enumerate(places)])
    node["components"] = [{"type": "TakeAwayController"}]
    node["active"] = False
    return node


def doors(name, x, z):
    """A double glass door in a wall along x: each leaf slides from the middle of the opening
    out along the outside of the wall while somebody is near."""
    def leaf(side):
        # Unrounded: the door measures its closed leaves against this x.
        return {"name": "Left" if side < 0 else "Right", "position": [side * LEAF_WIDTH, 0.0, -0.22],
                "children": [
                    part("Leaf", "Box", GLASS, (LEAF_WIDTH, 2.2, 0.06), (-side * LEAF_WIDTH / 2, 1.1, 0)),
                    part("Frame", "Box", WAINSCOT, (LEAF_WIDTH, 0.12, 0.1), (-side * LEAF_WIDTH / 2, 2.2, 0)),
                    part("Handle", "Box", WAINSCOT, (0.05, 0.4, 0.1), (-side * (LEAF_WIDTH - 0.15), 1.0, 0))]}
    mat = part("Mat", "Box", "#7A4B3A", (3.4, 0.02, 1.4), (0, 0.01, 0.9))
    node = group(name, [leaf(-1), leaf(1), mat], (x, 0, z))
    node["components"] = [{"type": "Door", "checkRadius": v(2.2, 1.5, 2.0)}]
    return node


def observer_manager():
    return {"name": "ObserverManager", "components": [{"type": "ObserverManager"}]}
