"""The street's traffic: a few small cars that the road node "CarLeft" sends east along the
road's south lane, and their templates. Each car is drawn facing +x, the way its road node
sends it, from its own origin on the road. The north lane is left to the delivery vans parked
at the kerb (beans.py), so no car ever drives through one; the lot's fence keeps the player off
the road."""
from level.parts import v, part

LANE_Z = -18.0  # world z of the south lane
TYRE = "#2B2B2B"
GLASS = "#3E5868"
LOOKS = {  # name: body colour, roof colour, length, cabin length, height of the body
    "CarRed": ("#C8553D", "#C8553D", 3.7, 1.9, 0.7),
    "CarBlue": ("#4A78A8", "#F4EDE1", 4.3, 2.2, 0.65),
    "CarYellow": ("#E8B54A", "#F4EDE1", 3.4, 1.8, 0.72),
    "CarMint": ("#7FB8A4", "#F4EDE1", 4.0, 2.6, 0.8),
}


def car(name, body, roof, length, cabin, height, width=1.7):
    half = length / 2
    wheel_x = half - 0.65
    wheels = [part(f"Wheel{i}", "Cylinder", TYRE, (0.62, 0.22, 0.62), (x, 0.31, z * (width / 2 - 0.08)),
                   rot=(90, 0, 0))
              for i, (x, z) in enumerate([(wheel_x, 1), (wheel_x, -1), (-wheel_x, 1), (-wheel_x, -1)])]
    top = 0.28 + height
    return {"name": name, "children": [
        part("Body", "RoundedBox", body, (length, height, width), (0, 0.28 + height / 2, 0), shadow=True),
        part("Cabin", "RoundedBox", GLASS, (cabin, 0.5, width - 0.16), (-0.15, top + 0.23, 0)),
        part("Roof", "RoundedBox", roof, (cabin + 0.1, 0.1, width - 0.1), (-0.15, top + 0.5, 0), shadow=True),
        part("Pillar", "Box", roof, (0.12, 0.5, width - 0.14), (-0.15, top + 0.23, 0)),
        part("LampL", "Box", "#FFF6C8", (0.04, 0.12, 0.3), (half, 0.28 + height * 0.65, 0.55)),
        part("LampR", "Box", "#FFF6C8", (0.04, 0.12, 0.3), (half, 0.28 + height * 0.65, -0.55)),
        part("TailL", "Box", "#D8413A", (0.04, 0.12, 0.26), (-half, 0.28 + height * 0.65, 0.6)),
        part("TailR", "Box", "#D8413A", (0.04, 0.12, 0.26), (-half, 0.28 + height * 0.65, -0.6)),
    ] + wheels}


def road():
    """The road node: cars leave it every 3 to 15 s and drive 300 m east in 40 s."""
    return {"name": "CarLeft", "position": v(-30, 0, LANE_Z), "components": [
        {"type": "CarCreater", "carPrefabs": [f"Resources/Prefab/{name}" for name in LOOKS]}]}


def templates():
    return {f"Prefab/{name}": car(name, *look) for name, look in LOOKS.items()}
