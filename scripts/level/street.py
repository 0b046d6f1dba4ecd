"""The street along the south edge, the storehouse by it, the fences that close the lot and the
trees around."""
from level import cars
from level.parts import WAINSCOT, ASPHALT, PAVEMENT, KERB, GRASS, LEAF, COLLIDER_HEIGHT, v, part, solid, group

# The lot the player may walk: both shops, the pavement in front of them and, once shop 2 is
# open, the path between them. World x of the pavement's ends and z of its edges.
LOT_WEST, LOT_EAST = -16.0, 47.0
KERB_Z, PAVEMENT_NORTH_Z = -13.45, -10.15
FENCE = "#F2EEE6"


def street():
    dashes = [part(f"Dash{i}", "Box", "#F1EDE4", (2.0, 0.02, 0.18), (x, 0.011, -16.5))
              for i, x in enumerate(range(-28, 62, 5))]
    store = solid("Storehouse", (14.5, 0, -7.5), (4.0, 4.6), [
        part("Walls", "Box", "#A86F48", (4.0, 2.8, 4.6), (0, 1.4, 0), shadow=True),
        part("Roof", "Box", "#6E3F2C", (4.4, 0.3, 5.0), (0, 2.95, 0)),
        part("Door", "Box", "#5A3A28", (1.6, 2.0, 0.06), (0, 1.0, -2.32)),
    ])
    return group("Street", [
        part("Ground", "Plane", GRASS, (160, 1, 90), (16, -0.12, 0)),
        part("Road", "Box", ASPHALT, (92, 0.1, 6.0), (16, -0.04, -16.5)),
        part("Pavement", "Box", PAVEMENT, (92, 0.12, 3.4), (16, -0.03, -11.9)),
        part("Kerb", "Box", KERB, (92, 0.16, 0.25), (16, -0.02, -13.55)),
        part("Path", "Box", PAVEMENT, (3.0, 0.1, 20.6), (18.5, -0.04, 0)),
        group("Dashes", dashes),
        store,
        cars.road(),
    ])


def fence(name, x0, z0, x1, z1):
    """A white wooden fence from (x0, z0) to (x1, z1): posts every 2 m and two rails, solid."""
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    posts = max(1, round(length / 2.0))
    kids = []
    for i in range(posts + 1):
        t = -length / 2 + length * i / posts
        px, pz = (t, 0) if along_x else (0, t)
        kids.append(part(f"Post{i}", "Box", FENCE, (0.14, 1.0, 0.14), (px, 0.5, pz)))
    for i, y in enumerate((0.45, 0.8)):
        size = (length, 0.09, 0.05) if along_x else (0.05, 0.09, length)
        kids.append(part(f"Rail{i}", "Box", FENCE, size, (0, y, 0)))
    size = (length, COLLIDER_HEIGHT, 0.3) if along_x else (0.3, COLLIDER_HEIGHT, length)
    return {"name": name, "layer": "Obstacle", "position": v(cx, 0, cz),
            "components": [{"type": "BoxCollider", "center": v(0, COLLIDER_HEIGHT / 2, 0), "size": v(*size)}],
            "children": kids}


def fences():
    """Between the pavement and the road, across both ends of the pavement, from there to the
    shops' corners, and across the gap behind the shops: the player stays on the lot."""
    return group("Fences", [
        fence("Kerb", LOT_WEST, KERB_Z, LOT_EAST, KERB_Z),
        fence("WestEnd", LOT_WEST, KERB_Z, LOT_WEST, PAVEMENT_NORTH_Z),
        fence("WestSide", LOT_WEST, PAVEMENT_NORTH_Z, -12.15, PAVEMENT_NORTH_Z),
        fence("EastEnd", LOT_EAST, KERB_Z, LOT_EAST, PAVEMENT_NORTH_Z),
        fence("EastSide", 44.15, PAVEMENT_NORTH_Z, LOT_EAST, PAVEMENT_NORTH_Z),
        fence("Back", 12.15, 10.45, 19.85, 10.45),
    ])


def scenery():
    """Trees behind the shops and across the street: out of reach, so not solid."""
    def tree(name, x, z, tall):
        return group(name, [
            part("Trunk", "Cylinder", "#7A5236", (0.35, 1.4 * tall, 0.35), (0, 0.7 * tall, 0)),
            part("Crown", "Sphere", LEAF, (2.2 * tall, 2.0 * tall, 2.2 * tall), (0, 2.2 * tall, 0), shadow=True),
            part("Top", "Sphere", "#6FAE5A", (1.4 * tall, 1.3 * tall, 1.4 * tall), (0.3, 3.0 * tall, -0.2)),
        ], (x, 0, z))
    trees = [tree(f"Back{i}", x, 13.0 + (i % 2) * 1.6, 1.0 + 0.15 * (i % 3))
             for i, x in enumerate(range(-26, 60, 5))]
    trees += [tree(f"Front{i}", x, -22.5 - (i % 2) * 1.2, 0.9 + 0.15 * (i % 3))
              for i, x in enumerate(range(-24, 60, 7))]
    return group("Scenery", trees)
