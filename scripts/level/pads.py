"""Buildings: what a shop sells the player. Each is a node with its bought model under "Model",
its build pad under "Canvas" (a square on the floor with the fill ring and the price) and the
pad's round trigger on the node itself; a locked building may also keep walkers out of its
space with a solid "Blocker"."""
from level.parts import COLLIDER_HEIGHT, v

PAD_SIZE = 220      # canvas units across the pad's square: 2.2 m at the canvas scale of 0.01
PAD_RADIUS = 1.0    # the trigger's reach from the pad's centre, m
RING = 190          # canvas units across the fill ring
# The pad's colours: a dark square that reads on wood, concrete and deck alike, a faint ring
# that the gold one fills, a white price.
SQUARE = "#2B1D16A6"
RING_BACK = "#FFFFFF4D"
RING_FILL = "#FFD34DFF"


def _rect(size, pos=(0, 0)):
    return {"type": "RectTransform", "anchoredPosition": list(pos), "sizeOffset": list(size)}


def _image(name, sprite, size, color, pos=(0, 0), **fields):
    image = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
    image.update(fields)
    return {"name": name, "components": [_rect(size, pos), image]}


def pad_canvas(at, price_text, icon=None):
    """The pad lying on the floor at `at` (x, z, local to the building), its text upright for
    the camera behind the player."""
    gold_items = [
        _image("Coin", "Icon/Coin", (54, 54), "#FFFFFFFF", (-50, 0)),
        {"name": "Text", "components": [
            _rect((120, 70), (36, 0)),
            {"type": "Text", "text": price_text, "fontSize": 56, "color": "#FFFFFFFF",
             "alignment": "MiddleLeft", "wrap": False}]},
    ]
    children = [
        _image("Square", "Icon/Ui/Panel", (PAD_SIZE, PAD_SIZE), SQUARE),
        _image("RingBack", "Icon/Ui/Ring", (RING, RING), RING_BACK),
        _image("Progress", "Icon/Ui/Ring", (RING, RING), RING_FILL, fillMethod="Radial360",
               fillOrigin="Top", fillClockwise=True, fillAmount=0),
    ]
    if icon:
        children.append(_image("Icon", icon, (88, 88), "#FFFFFFFF", (0, 40)))
    children.append({"name": "Gold", "components": [_rect((180, 70), (0, -34 if icon else 0))],
                     "children": gold_items})
    return {"name": "Canvas", "position": v(at[0], 0.04, at[1]), "rotation": v(90, 0, 0),
            "scale": v(0.01, 0.01, 0.01),
            "components": [_rect((PAD_SIZE, PAD_SIZE)), {"type": "Canvas", "mode": "WorldSpace"}],
            "children": children}


def blocker(footprint):
    """The locked space: (x0, z0, x1, z1) local to the building."""
    x0, z0, x1, z1 = footprint
    return {"name": "Blocker", "layer": "Obstacle", "components": [
        {"type": "BoxCollider", "center": v((x0 + x1) / 2, COLLIDER_HEIGHT / 2, (z0 + z1) / 2),
         "size": v(x1 - x0, COLLIDER_HEIGHT, z1 - z0)}]}


def building(path, name, kind, pos, build_id, status, cost, model, pad_at, fields=None,
             locked_space=None, components=(), children=(), tag=None, icon=None):
    """A building at `pos` (local to its group, whose scene path is `path`) of component `kind`.
    `pad_at` is the pad's centre (x, z) local to the building; `locked_space` the footprint
    (x0, z0, x1, z1) kept solid while it is locked."""
    me = f"{path}/{name}"
    component = {"type": kind, "buildData": {"id": build_id, "status": status, "cost": cost},
                 "trigger": me}
    if locked_space:
        component["collider"] = me + "/Blocker"
    component.update(fields or {})
    trigger = {"type": "CapsuleCollider", "isTrigger": True,
               "center": v(pad_at[0], 1.0, pad_at[1]), "radius": PAD_RADIUS, "height": 2.6}
    kids = [{"name": "Model", "children": model}, pad_canvas(pad_at, str(cost), icon)]
    if locked_space:
        kids.append(blocker(locked_space))
    node = {"name": name, "position": v(pos[0], 0, pos[1]),
            "components": [component, trigger] + list(components),
            "children": kids + list(children)}
    if tag:
        node["tag"] = tag
    return node
