"""The street along the south edge, shop 1's terrace and storehouse, and the trees around."""
from level.parts import DECK, WAINSCOT, ASPHALT, PAVEMENT, KERB, GRASS, LEAF, v, part, solid, group, planks
from level.furniture import table


def street():
    dashes = [part(f"Dash{i}", "Box", "#F1EDE4", (2.0, 0.02, 0.18), (x, 0.011, -16.5))
              for i, x in enumerate(range(-28, 62, 5))]
    return group("Street", [
        part("Ground", "Plane", GRASS, (160, 1, 90), (16, -0.12, 0)),
        part("Road", "Box", ASPHALT, (92, 0.1, 6.0), (16, -0.04, -16.5)),
        part("Pavement", "Box", PAVEMENT, (92, 0.12, 3.4), (16, -0.03, -11.9)),
        part("Kerb", "Box", KERB, (92, 0.16, 0.25), (16, -0.02, -13.55)),
        part("Path", "Box", PAVEMENT, (3.0, 0.1, 20.6), (18.5, -0.04, 0)),
        group("Dashes", dashes),
        {"name": "CarLeft", "position": v(-30, 0, -17.8)},
        {"name": "CarRight", "position": v(62, 0, -15.2)},
        {"name": "AiCreateLeft", "position": v(-14, 0, -12)},
        {"name": "AiCreateRight", "position": v(46, 0, -12)},
        {"name": "DeliveryStop", "position": v(14.5, 0, -12.2)},
    ])


def terrace():
    """Shop 1's terrace between the shops, and its storehouse by the street."""
    boards = planks("Deck", 12.15, -2.5, 17.0, 10.0, DECK, 0.8)
    rail = [part(f"Post{i}", "Cylinder", WAINSCOT, (0.12, 0.9, 0.12), (17.0, 0.45, z))
            for i, z in enumerate(range(-2, 11, 2))]
    rail.append(part("Rail", "Box", WAINSCOT, (0.1, 0.08, 12.5), (17.0, 0.9, 3.75)))
    store = solid("Storehouse", (14.5, 0, -7.5), (4.0, 4.6), [
        part("Walls", "Box", "#A86F48", (4.0, 2.8, 4.6), (0, 1.4, 0), shadow=True),
        part("Roof", "Box", "#6E3F2C", (4.4, 0.3, 5.0), (0, 2.95, 0)),
        part("Door", "Box", "#5A3A28", (1.6, 2.0, 0.06), (0, 1.0, -2.32)),
    ])
    tables = [table("TerraceTable0", 14.5, 6.5, 2), table("TerraceTable1", 14.5, 2.0, 2)]
    return group("Terrace", [boards, group("Railing", rail), store] + tables)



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
