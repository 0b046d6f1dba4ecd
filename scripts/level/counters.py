"""The counters along a shop's north wall, where goods are made. Each bought counter ("Model")
is a dark counter with its machine ("CoffeeMachine": a drink appears at "CreatePos", fills on
the drip tray at "HandlePos" and flies to its slot), its slots on the top ("Table"), the parent
of drinks being made ("ObjectPool") and the figure who works it ("Role"). The cake counter's
maker walks from "DefaultPoint" to the cake stand at "MakePoint" and back with each cake in
its hands ("Role/FoodPoint"). The manual coffee counter has the bean intake beside it (tagged
"CoffeeBeanMachine", beans fly to its "TargetPoint") and the badge over it ("TipCanvas/Progress":
the beans still to brew and the fill of the cup in the making). Every counter has "WaiterPos",
where a waiter stands to take goods. Coordinates are local to the counter, its front facing
south (-z)."""
from level.parts import (COUNTER, COUNTER_TOP, DRINKS, STEEL, v, part, solid, group)
from level.pads import building
from level import beans

TOP = 1.1           # height of the counter's top, m
BEHIND = 0.85       # where the worker stands, behind the counter
SLOTS = {"drink": [(0.2, -0.32), (0.8, -0.32), (0.2, 0.22), (0.8, 0.22)],
         "Cake": [(-0.15, -0.3), (0.45, -0.3), (1.05, -0.3)]}
MACHINE_X = -0.75   # the drink machine stands on the west half of the top
INTAKE_X = 1.9      # the bean intake beside the manual counter, on its side away from the next
STAFF = {"skin": "#E9B98F", "shirt": "#5B8C5A", "apron": "#3F2C22", "hat": "#F4EDE1",
         "trousers": "#3A3F4B"}


def figure(colours):
    """A worker standing at the origin facing +z, in an apron and a baker's cap; "Model" moves
    with the pose its controller is in."""
    c = colours
    parts = [
        part("LegL", "Capsule", c["trousers"], (0.22, 0.22, 0.22), (-0.14, 0.24, 0)),
        part("LegR", "Capsule", c["trousers"], (0.22, 0.22, 0.22), (0.14, 0.24, 0)),
        part("Body", "Capsule", c["shirt"], (0.62, 0.42, 0.48), (0, 0.9, 0), shadow=True),
        part("Apron", "RoundedBox", c["apron"], (0.44, 0.5, 0.06), (0, 0.82, 0.23)),
        part("ArmL", "Capsule", c["shirt"], (0.16, 0.26, 0.16), (-0.38, 0.98, 0.1), rot=(-40, 0, 0)),
        part("ArmR", "Capsule", c["shirt"], (0.16, 0.26, 0.16), (0.38, 0.98, 0.1), rot=(-40, 0, 0)),
        part("Head", "Sphere", c["skin"], (0.48, 0.48, 0.48), (0, 1.53, 0)),
        part("EyeL", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (-0.1, 1.58, 0.22)),
        part("EyeR", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (0.1, 1.58, 0.22)),
        part("Hat", "Cylinder", c["hat"], (0.42, 0.26, 0.42), (0, 1.86, 0)),
    ]
    upper = ["Body", "Apron", "Head", "EyeL", "EyeR", "Hat"]
    return {"name": "Model", "components": [
        {"type": "Animator", "clipNames": ["NormalIdle", "NormalRun", "ServeRun", "MakingCoffee"],
         "clipLengths": [1.2, 0.6, 0.6, 1.0], "defaultState": "NormalIdle"},
        {"type": "PoseMotion", "bodyParts": upper}], "children": parts}


def role(rest, facing, kind):
    """The worker behind the counter, with the spot in front of its hands that carries a cake."""
    return {"name": "Role", "position": v(rest[0], 0, rest[1]), "rotation": v(0, facing, 0),
            "components": [{"type": "StaffController", "staffType": kind}],
            "children": [figure(STAFF), {"name": "FoodPoint", "position": v(0, 1.12, 0.42)}]}


def slots(kind):
    spots = SLOTS["Cake" if kind == "Cake" else "drink"]
    return group("Table", [{"name": f"Slot{i}", "position": v(x, TOP, z)}
                           for i, (x, z) in enumerate(spots)])


def drink_machine(kind):
    """An espresso machine with its group head over a drip tray: the cup pops out of the top,
    drops onto the tray and fills there."""
    accent = DRINKS[kind]
    body = [
        part("Body", "RoundedBox", STEEL, (0.8, 0.62, 0.5), (0, 0.43, 0.12), shadow=True),
        part("Crown", "RoundedBox", accent, (0.82, 0.12, 0.52), (0, 0.8, 0.12)),
        part("Head", "Cylinder", "#5E6066", (0.16, 0.1, 0.16), (0, 0.36, -0.2)),
        part("Tray", "Box", "#4B4D52", (0.42, 0.03, 0.26), (0, 0.015, -0.24)),
        part("Gauge", "Disc", "#F4EDE1", (0.14, 1, 0.14), (0.24, 0.55, -0.135), rot=(-90, 0, 0)),
        part("Cups", "Cylinder", "#FBF6EC", (0.22, 0.16, 0.22), (-0.22, 0.94, 0.12)),
    ]
    return {"name": "CoffeeMachine", "position": v(MACHINE_X, TOP, 0.05), "children": body + [
        {"name": "CreatePos", "position": v(0, 0.95, 0.12)},
        {"name": "HandlePos", "position": v(0, 0.03, -0.24)},
    ]}


def cake_stand():
    """The whole cake the cake maker cuts slices from, on its stand at the west end of the top."""
    x, z = -0.8, 0.15
    return [
        part("Stand", "Cylinder", "#F4EDE1", (0.62, 0.04, 0.62), (x, TOP + 0.02, z), shadow=True),
        part("Foot", "Cylinder", "#F4EDE1", (0.16, 0.12, 0.16), (x, TOP + 0.06, z)),
        part("Plate", "Cylinder", "#FFFFFF", (0.58, 0.03, 0.58), (x, TOP + 0.13, z)),
        part("Sponge", "Cylinder", "#F7D9A8", (0.5, 0.22, 0.5), (x, TOP + 0.25, z)),
        part("Frosting", "Cylinder", DRINKS["Cake"], (0.52, 0.07, 0.52), (x, TOP + 0.38, z)),
        part("Berry", "Sphere", "#D8413A", (0.09, 0.09, 0.09), (x, TOP + 0.45, z)),
    ]


def counter_body(kind):
    accent = DRINKS[kind]
    return solid("Counter", (0, 0, 0), (2.6, 1.2), [
        part("Body", "Box", COUNTER, (2.6, 1.0, 1.2), (0, 0.5, 0), shadow=True),
        part("Top", "Box", COUNTER_TOP, (2.7, 0.1, 1.3), (0, 1.05, 0)),
        part("Front", "Box", accent, (2.3, 0.35, 0.04), (0, 0.6, -0.62)),
        part("Sign", "RoundedBox", accent, (0.9, 0.5, 0.1), (0, 2.6, 0.75)),
    ])


def bean_intake(side, counter_path):
    """The bean hopper beside the manual counter at `counter_path`: the player stands in front
    of it to pour."""
    x = side * INTAKE_X
    stand = solid("Stand", (x, 0, 0.1), (0.7, 0.7), [
        part("Base", "Box", COUNTER, (0.7, 1.0, 0.7), (0, 0.5, 0), shadow=True),
        part("Hopper", "Cone", "#5A3A28", (0.6, 0.5, 0.6), (0, 1.3, 0), rot=(180, 0, 0)),
        part("Rim", "Cylinder", STEEL, (0.64, 0.05, 0.64), (0, 1.55, 0)),
        part("Beans", "Sphere", "#4A2F22", (0.5, 0.14, 0.5), (0, 1.52, 0)),
    ])
    return {"name": "CoffeeBeanMachine", "tag": "CoffeeBeanMachine", "position": v(0, 0, 0),
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": v(x, 1, -0.9),
                            "size": v(1.1, 2, 1.3)}, beans.intake_script(counter_path)],
            "children": [stand, {"name": "TargetPoint", "position": v(x, 1.6, 0.1)}]}


def tip_canvas():
    """The badge over the manual counter: a ring that fills while a cup is brewed around the
    count of beans still owed; hidden until beans come in."""
    def image(name, sprite, size, color, **fields):
        img = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
        img.update(fields)
        return {"name": name, "components": [
            {"type": "RectTransform", "sizeOffset": list(size)}, img]}
    count = {"name": "Count", "components": [{"type": "RectTransform", "sizeOffset": [120, 80]}],
             "children": [{"name": "Text", "components": [
                 {"type": "RectTransform", "sizeOffset": [120, 80]},
                 {"type": "Text", "text": "0", "fontSize": 64, "color": "#FFFFFFFF",
                  "alignment": "MiddleCenter", "wrap": False}]}]}
    progress = {"name": "Progress", "active": False,
                "components": [{"type": "RectTransform", "sizeOffset": [200, 200]}],
                "children": [
                    image("Back", "Icon/Ui/Panel", (170, 170), "#2B1D16D9"),
                    image("Ring", "Icon/Ui/Ring", (190, 190), "#FFFFFF4D"),
                    image("Active", "Icon/Ui/Ring", (190, 190), "#FFD34DFF",
                          fillMethod="Radial360", fillOrigin="Top", fillClockwise=True, fillAmount=0),
                    count,
                ]}
    return {"name": "TipCanvas", "position": v(MACHINE_X, 3.2, 0), "scale": v(0.01, 0.01, 0.01),
            "components": [{"type": "RectTransform", "sizeOffset": [200, 200]},
                           {"type": "Canvas", "mode": "WorldSpace"}, {"type": "SceneUiRotate"}],
            "children": [progress]}


def counter_model(kind, manual, side, me):
    model = [counter_body(kind), slots(kind), {"name": "ObjectPool"}]
    if kind == "Cake":
        model += [group("Display", cake_stand()), role((0, BEHIND), 180, "CakeMaker")]
    else:
        model += [drink_machine(kind), role((0.5, BEHIND), 180, "CoffeeMaker")]
    if manual:
        model.append(bean_intake(side, me))
    return model


def counter_nodes(plan, path, mirror, shop_path, places):
    """The counters of a shop, under "Commoditys", each at its x in `places` along the north
    wall; `mirror` turns shop space round for shop 2."""
    nodes = []
    for cid, status, cost, kind, manual in plan["counters"]:
        x = places[cid]
        me = f"{path}/{cid}"
        collect = {"type": "BoxCollider", "isTrigger": True, "center": v(0, 1, -1.3), "size": v(2.6, 2, 1.4)}
        fields = {"commodityType": kind, "collectCollider": me, "shop": shop_path, "isManual": manual}
        locked = (-1.3, -0.6, 1.3, 0.6) if status != "Show" else None
        extra = [{"name": "WaiterPos", "position": v(0, 0, -1.6)}]
        if kind == "Cake":
            extra += [{"name": "MakePoint", "position": v(-0.8, 0, BEHIND)},
                      {"name": "DefaultPoint", "position": v(0, 0, BEHIND)}]
        if manual:
            extra.append(tip_canvas())
        nodes.append(building(path, cid, "CommodityCounter", (mirror.x(x), 8.8), cid, status, cost,
                              counter_model(kind, manual, mirror.m, me), (0, -1.9), fields, locked,
                              components=[collect], children=extra, tag="Commodity",
                              icon=f"Icon/{kind}"))
    return nodes
