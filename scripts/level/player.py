"""The barista: the figure, the tray with its columns, the balance car and the "+$" label."""
from level.parts import v, mesh, part


def player():
    skin, shirt, apron, cap, trousers = "#F1C8A0", "#2F6FB5", "#F4EDE1", "#C8402F", "#3A3F4B"
    figure = [
        part("LegL", "Capsule", trousers, (0.22, 0.22, 0.22), (-0.14, 0.24, 0)),
        part("LegR", "Capsule", trousers, (0.22, 0.22, 0.22), (0.14, 0.24, 0)),
        part("Body", "Capsule", shirt, (0.66, 0.42, 0.5), (0, 0.9, 0), shadow=True),
        part("Apron", "RoundedBox", apron, (0.46, 0.5, 0.06), (0, 0.82, 0.24)),
        part("ArmL", "Capsule", shirt, (0.17, 0.26, 0.17), (-0.4, 0.98, 0.1), rot=(-40, 0, 0)),
        part("ArmR", "Capsule", shirt, (0.17, 0.26, 0.17), (0.4, 0.98, 0.1), rot=(-40, 0, 0)),
        part("Head", "Sphere", skin, (0.5, 0.5, 0.5), (0, 1.55, 0)),
        part("EyeL", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (-0.1, 1.6, 0.23)),
        part("EyeR", "Sphere", "#2B2B2B", (0.07, 0.08, 0.05), (0.1, 1.6, 0.23)),
        part("Cap", "Cylinder", cap, (0.53, 0.16, 0.53), (0, 1.76, 0)),
        part("CapTop", "Sphere", cap, (0.53, 0.22, 0.53), (0, 1.82, 0)),
        part("Brim", "RoundedBox", cap, (0.38, 0.04, 0.26), (0, 1.7, 0.3)),
    ]
    # Columns in tray space: the back pair is used first; the tray scales up for more and the
    # columns keep their world spacing.
    spots = [(-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22), (0.22, 0.22), (-0.66, 0), (0.66, 0)]
    columns = [{"name": f"Column{i}", "position": v(x, 0.05, z)} for i, (x, z) in enumerate(spots)]
    tray = {"name": "Tray", "active": False, "position": v(0, 1.1, 0.6),
            "components": [mesh("Cylinder", "#C9CED6", (0.95, 0.05, 0.95))],
            "children": columns}  # every child is a column
    car = {"name": "BalanceCar", "active": False, "position": v(0, 0, 0), "children": [
        part("Deck", "RoundedBox", "#33363D", (0.9, 0.12, 0.5), (0, -0.32, 0)),
        part("WheelL", "Cylinder", "#1E1F23", (0.4, 0.14, 0.4), (-0.52, -0.22, 0), rot=(0, 0, 90)),
        part("WheelR", "Cylinder", "#1E1F23", (0.4, 0.14, 0.4), (0.52, -0.22, 0), rot=(0, 0, 90)),
        part("Light", "Sphere", "#7FD1F0", (0.1, 0.06, 0.06), (0, -0.3, 0.26)),
    ]}
    # Everything above the legs bobs with the body; the tray rides on it too.
    upper = ["Body", "Apron", "Head", "EyeL", "EyeR", "Cap", "CapTop", "Brim", "Tray"]
    model = {"name": "Model", "components": [
        {"type": "Animator", "clipNames": ["NormalIdle", "NormalRun", "ServeRun", "ServeIdle"],
         "clipLengths": [1.2, 0.6, 0.6, 1.2], "defaultState": "NormalIdle"},
        {"type": "PoseMotion", "bodyParts": upper, "leftLeg": "LegL", "rightLeg": "LegR",
         "leftArm": "ArmL", "rightArm": "ArmR"}],
        "children": figure + [tray, car]}
    money_text = {"name": "GetMoney", "components": [
        {"type": "RectTransform", "sizeOffset": [320, 100]},
        {"type": "Text", "text": "", "fontSize": 64, "color": "#FFD34DFF", "alignment": "MiddleCenter"}]}
    panel = {"name": "Canvas", "position": v(0, 2.6, 0), "scale": v(0.01, 0.01, 0.01), "components": [
        {"type": "RectTransform", "sizeOffset": [320, 100]},
        {"type": "Canvas", "mode": "WorldSpace"}], "children": [money_text]}
    return {"name": "Player", "tag": "Player", "position": v(0, 0, -3), "components": [
        {"type": "PlayerManager", "touch": "Canvas/Joystick/RemoteBg/Core", "moveSpeed": 5,
         "serveRadius": 2, "checkMoneyRadius": 1.5},
        {"type": "Body"},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8}],
        "children": [{"name": "MoneyContent", "position": v(0, 1.6, 0)}, model, panel]}
