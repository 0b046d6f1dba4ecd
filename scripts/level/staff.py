"""The staff of each shop and its desk. "Waiters" under the shop holds the members of staff a
desk hires, hidden until hired, in the order of the desk's records: waiters in aprons with a
tray ("Model/Tray/Point1" carries an item), the cashier behind the desk (who opens the takeaway
queue) and the manager beside it. The mat west of the desk ("StaffMat", with the desk in the
shop's base area) holds the StaffManager with its records and trigger; the panel's rows live in
the HUD ("Canvas/StaffDetail/Content/Lists"), one list per desk. Coordinates are shop space;
shop 2 is mirrored."""
from level.parts import v, part

MAT = (2.45, -6.0)        # where the player stands to open the panel
MAT_SIZE = 1.5
PANEL = "Canvas/StaffDetail/Content"

# The records of each desk: (kind of member, record name, term, cost, rest x, z, facing).
STAFF = {
    "Shop1": [("Clerk", "Waiter", "waiter", 410, 1.4, -3.9, 0),
              ("Clerk", "Waiter", "waiter", 980, 2.9, -3.9, 0),
              ("Cashier", "Cashier", "cashier", 640, 4.1, -5.05, 180),
              ("Manager", "Manager", "manager", 1080, 5.4, -5.05, 180)],
    "Shop2": [("Clerk", "Waiter", "waiter", 600, 1.4, -3.9, 0),
              ("Clerk", "Waiter", "waiter", 1800, 2.9, -3.9, 0),
              ("Cashier", "Cashier", "cashier", 1200, 4.1, -5.05, 180)],
}
# (name, term, type, cost, icon); only shop 1 sells upgrades: they are the player's own.
UPGRADES = {
    "Shop1": [("Bigger tray", "tray", "Tray", 500, "Icon/Tray"),
              ("Balance car", "balanceCar", "Car", 1030, "Icon/Car"),
              ("Espresso boost", "boost", "MaxCoffee", 920, "Icon/Boost")],
}
STAFF_TYPES = ["Cashier", "Manager", "Clerk", "CoffeeMaker", "CakeMaker"]
UPGRADE_TYPES = ["Tray", "Car", "MaxCoffee"]
LOOK = {"Clerk": ("#E9B98F", "#F4EDE1", "#2E5E4E"), "Cashier": ("#D9A37A", "#F2D16B", "#3F2C22"),
        "Manager": ("#A8714E", "#34495E", "#8C2F39")}  # skin, shirt, apron


def figure(kind):
    """A member of staff facing +z in an apron; a waiter carries a tray."""
    skin, shirt, apron = LOOK[kind]
    trousers = "#2F3440"
    parts = [
        part("LegL", "Capsule", trousers, (0.22, 0.22, 0.22), (-0.14, 0.24, 0)),
        part("LegR", "Capsule", trousers, (0.22, 0.22, 0.22), (0.14, 0.24, 0)),
        part("Body", "Capsule", shirt, (0.62, 0.42, 0.48), (0, 0.9, 0), shadow=True),
        part("Apron", "RoundedBox", apron, (0.46, 0.56, 0.06), (0, 0.8, 0.23)),
        part("Strap", "Box", apron, (0.3, 0.05, 0.05), (0, 1.12, 0.21)),
        part("ArmL", "Capsule", shirt, (0.16, 0.26, 0.16), (-0.38, 0.98, 0.1), rot=(-40, 0, 0)),
        part("ArmR", "Capsule", shirt, (0.16, 0.26, 0.16), (0.38, 0.98, 0.1), rot=(-40, 0, 0)),
        part("Head", "Sphere", skin, (0.48, 0.48, 0.48), (0, 1.53, 0)),
        part("EyeL", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (-0.1, 1.58, 0.22)),
        part("EyeR", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (0.1, 1.58, 0.22)),
        part("Hair", "Sphere", "#3B2A20", (0.5, 0.3, 0.5), (0, 1.66, -0.04)),
    ]
    upper = ["Body", "Apron", "Strap", "Head", "EyeL", "EyeR", "Hair"]
    if kind == "Clerk":
        tray = {"name": "Tray", "position": v(0, 1.1, 0.55),
                "components": [{"type": "MeshRenderer", "shape": "Cylinder", "color": "#C9CED6",
                                "size": v(0.7, 0.04, 0.7)}],
                "children": [{"name": "Point1", "position": v(0, 0.04, 0)}]}
        parts.append(tray)
        upper.append("Tray")
    if kind == "Manager":
        parts.append(part("Tie", "Box", "#8C2F39", (0.08, 0.3, 0.03), (0, 1.0, 0.25)))
        upper.append("Tie")
    clips = [("NormalIdle", 1.2), ("ServeRun", 0.6), ("ServeIdle", 1.2), ("MakingCoffee", 1.0),
             ("ManagerIdle", 1.6)]
    return {"name": "Model", "components": [
        {"type": "Animator", "clipNames": [c for c, _ in clips], "clipLengths": [t for _, t in clips],
         "defaultState": "NormalIdle"},
        {"type": "PoseMotion", "bodyParts": upper, "leftLeg": "LegL", "rightLeg": "LegR",
         "leftArm": "ArmL", "rightArm": "ArmR"}], "children": parts}


def members(shop_id, shop_path, mirror):
    """The children of the shop's "Waiters", one per staff record, hidden until hired."""
    nodes = []
    for kind, _, _, _, x, z, facing in STAFF[shop_id]:
        if kind == "Clerk":
            name = f"Waiter{sum(1 for n in nodes if n['name'].startswith('Waiter'))}"
            components = [
                {"type": "WaiterController", "shop": shop_path},
                {"type": "NavAgent", "speed": 3.6, "acceleration": 10, "angularSpeed": 540,
                 "stoppingDistance": 0.05}]
        else:
            # A station figure's kind is authored as "staffType": "type" names the component.
            name = kind
            station = {"type": "StaffController", "staffType": kind, "shop": shop_path}
            if kind == "Cashier":
                station["takeAway"] = f"{shop_path}/TakeAway/Queue"
            components = [station]
        nodes.append({"name": name, "active": False, "position": v(mirror.x(x), 0, z),
                      "rotation": v(0, facing, 0), "components": components,
                      "children": [figure(kind)]})
    return nodes


def mat(shop_id, shop_path, mirror):
    """The mat west of the desk, a waiter's icon lying on it: its trigger holds the desk's
    StaffManager, so that it opens the panel only where the player can stand on it."""
    staff = [{"name": name, "describe": f"staff/describe/{term}", "unlock": False,
              "recruitmentCost": cost, "staffType": STAFF_TYPES.index(kind)}
             for kind, name, term, cost, *_ in STAFF[shop_id]]
    manager = {"type": "StaffManager", "id": shop_id, "waiterData": {"data": staff},
               "waiters": f"{shop_path}/Waiters", "icons": ["Icon/Waiter"],
               "waiterListContent": f"{PANEL}/Lists/Staff/{shop_id}",
               "staffDetail": "Canvas/StaffDetail"}
    upgrades = UPGRADES.get(shop_id, [])
    if upgrades:
        manager["upgradeData"] = {"data": [
            {"name": name, "describe": f"staff/describe/{term}", "unlock": False, "upgradeCost": cost,
             "curLevel": 1, "maxLevel": 2, "attribute": 0, "upgradeType": UPGRADE_TYPES.index(kind)}
            for name, term, kind, cost, _ in upgrades]}
        manager["upgradeIcons"] = [icon for *_, icon in upgrades]
        manager["upgradeListContent"] = f"{PANEL}/Lists/Upgrade/{shop_id}"
    trigger = {"type": "BoxCollider", "isTrigger": True, "center": v(0, 1, 0),
               "size": v(MAT_SIZE, 2, MAT_SIZE)}
    icon = {"name": "Canvas", "position": v(0, 0.03, 0), "rotation": v(90, 0, 0), "scale": v(0.01, 0.01, 0.01),
            "components": [{"type": "RectTransform", "sizeOffset": [120, 120]},
                           {"type": "Canvas", "mode": "WorldSpace"}],
            "children": [{"name": "Icon", "components": [
                {"type": "RectTransform", "sizeOffset": [100, 100]},
                {"type": "Image", "sprite": "Icon/Waiter", "color": "#FFFFFFFF", "raycastTarget": False}]}]}
    node = part("StaffMat", "RoundedBox", "#3F6E5A", (MAT_SIZE, 0.03, MAT_SIZE), (mirror.x(MAT[0]), 0.015, MAT[1]))
    node["components"] += [manager, trigger]
    node["children"] = [icon]
    return node


# The panel's body, in "Canvas/StaffDetail/Content" (1000 x 930, its top edge at y 0).
WHITE, INK, CLEAR = "#FFFFFFFF", "#4A2F27FF", "#00000000"
ROW_W, ROW_H, ROW_GAP = 920, 124, 14
TABS_Y = -172
LIST_Y = -284


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeOffset": list(size)}


def text(term="", size=40, color=INK, align="MiddleLeft", value=""):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "bestFit": True, "minSize": 18, "wrap": False}
    if term:
        c["term"] = term
    return c


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components, "children": list(children)}
    if not active:
        n["active"] = False
    return n


def tab(name, term, x):
    path = f"{PANEL}/Tabs/{name}"
    return node(name, [rect((300, 90), (x, 0)), {"type": "Image", "sprite": "Icon/Ui/ButtonWide", "color": "#D9C7AEFF"},
                       {"type": "Toggle", "graphic": f"{path}/On", "isOn": name == "Waiter"}], [
        node("On", [rect((300, 90)), {"type": "Image", "sprite": "Icon/Ui/ButtonWide", "color": "#F6A641FF",
                                      "raycastTarget": False}]),
        node("Label", [rect((260, 80)), text(term, 40, WHITE, "MiddleCenter")])])


def row(i, term, cost):
    y = -i * (ROW_H + ROW_GAP)
    return node(f"Row{i}", [rect((ROW_W, ROW_H), (0, y), (0.5, 1), (0.5, 1)),
                            {"type": "Image", "sprite": "Icon/Ui/Panel", "color": "#FFF3DCFF", "raycastTarget": False}], [
        node("IconBg", [rect((104, 104), (70, 0), (0, 0.5)),
                        {"type": "Image", "sprite": "Icon/Ui/Panel", "color": "#E8D3B0FF", "raycastTarget": False}],
             [node("Icon", [rect((84, 84)), {"type": "Image", "sprite": "", "color": WHITE, "raycastTarget": False}])]),
        node("Name", [rect((420, 56), (140, 24), (0, 0.5), (0, 0.5)), text(f"staff/name/{term}", 42)]),
        node("Describe", [rect((440, 44), (140, -28), (0, 0.5), (0, 0.5)), text(f"staff/describe/{term}", 28)]),
        node("Btn", [rect((230, 92), (-130, 0), (1, 0.5)),
                     {"type": "Image", "sprite": "Icon/Ui/Button", "color": "#5CB85CFF"}, {"type": "Button"}],
             [node("Text", [rect((200, 80)), text(size=44, color=WHITE, align="MiddleCenter", value=f"${cost}")])]),
        node("Done", [rect((230, 92), (-130, 0), (1, 0.5))],
             [node("Text", [rect((220, 80)), text("staff/done", 40, "#3F8F4FFF", "MiddleCenter")])], active=False),
    ])


def panel_body():
    """The tabs and, for every desk, its staff list and its upgrade list."""
    tabs = node("Tabs", [rect((700, 90), (0, TABS_Y), (0.5, 1))],
                [tab("Waiter", "staff/tab/staff", -160), tab("Upgrade", "staff/tab/upgrade", 160)])
    def lists(kind, table, pick):
        return node(kind, [rect((ROW_W, 600), (0, 0), (0.5, 1), (0.5, 1))],
                    [node(shop_id, [rect((ROW_W, 600), (0, 0), (0.5, 1), (0.5, 1))],
                          [row(i, *pick(record)) for i, record in enumerate(records)], active=False)
                     for shop_id, records in table.items()])
    staff = lists("Staff", STAFF, lambda r: (r[2], r[3]))
    upgrade = lists("Upgrade", UPGRADES, lambda r: (r[1], r[3]))
    return [tabs, node("Lists", [rect((ROW_W, 600), (0, LIST_Y), (0.5, 1), (0.5, 1))], [staff, upgrade])]
