"""Furniture of the shops: tables and chairs, bar counters, the staff desk and plants. The
bought buildings' pieces are returned as the children of their "Model" (placed around the
building's own origin)."""
from level.parts import (COUNTER, COUNTER_TOP, TABLE, CHAIR, CUSHION, VIP, STEEL, GLASS,
                         LEAF, POT, v, part, solid, group)

TABLE_TOP = 0.8   # height of a dining table's top, m
BAR_TOP = 1.13    # height of the bar counter's top, m


def seat_points(reach, top, lift=0.0):
    """What a seat needs for its sitter, who faces the seat's +z: where it stands before sitting
    down (behind the seat), where it sits (`lift` m up for a high stool) and the two spots its
    order goes on the table `reach` m ahead."""
    return [{"name": "Point", "position": v(0, 0, -0.7)},
            {"name": "SitDownPos", "position": v(0, lift, 0)},
            {"name": "CoffeePos", "position": v(-0.12, top + 0.02, reach)},
            {"name": "CoffeePos2", "position": v(0.12, top + 0.02, reach)}]


def chair(name, x, z, facing_deg, reach, color=CHAIR):
    """A chair whose sitter faces `facing_deg` (0 = north), with its table `reach` m ahead."""
    return {"name": name, "position": v(x, 0, z), "rotation": v(0, facing_deg, 0), "children": [
        part("Seat", "RoundedBox", color, (0.55, 0.1, 0.55), (0, 0.45, 0), shadow=True),
        part("Cushion", "RoundedBox", CUSHION if color == CHAIR else "#E2B6A0", (0.48, 0.05, 0.48), (0, 0.52, 0)),
        part("Back", "RoundedBox", color, (0.55, 0.6, 0.1), (0, 0.8, -0.24)),
        part("Leg", "Cylinder", color, (0.12, 0.42, 0.12), (0, 0.21, 0)),
    ] + seat_points(reach, TABLE_TOP)}


def table_model(seats, vip=False):
    """A dining table (Deck or Vip) with 2 or 4 chairs under "Chairs"; only the table is solid."""
    w, d = (1.4, 1.0) if seats == 2 else (1.8, 1.2)
    kids = [
        part("Top", "RoundedBox", VIP if vip else TABLE, (w, 0.08, d), (0, TABLE_TOP - 0.04, 0), shadow=True),
        part("Leg", "Cylinder", "#5C3B28", (0.18, 0.72, 0.18), (0, 0.36, 0)),
        part("Foot", "Disc", "#5C3B28", (0.7, 1, 0.7), (0, 0.035, 0)),
        part("Vase", "Cylinder", GLASS, (0.12, 0.2, 0.12), (0, 0.9, 0)),
        part("Flower", "Sphere", "#E07A5F", (0.14, 0.14, 0.14), (0, 1.05, 0)),
    ]
    color = VIP if vip else CHAIR
    if seats == 2:
        chairs = [chair("Chair0", -w / 2 - 0.45, 0, 90, 0.75, color),
                  chair("Chair1", w / 2 + 0.45, 0, -90, 0.75, color)]
    else:
        chairs = [chair(f"Chair{i}", cx, cz, f, 0.75, color)
                  for i, (cx, cz, f) in enumerate([(-0.45, -d / 2 - 0.45, 0), (0.45, -d / 2 - 0.45, 0),
                                                   (-0.45, d / 2 + 0.45, 180), (0.45, d / 2 + 0.45, 180)])]
    # The chairs are where customers sit: not solid, so the grid reaches them.
    rug = part("Rug", "Box", "#9E4A3A" if vip else "#B5654A", (w + 1.9, 0.02, d + 1.9), (0, 0.01, 0))
    return [rug, solid("Table", (0, 0, 0), (w, d), kids), group("Chairs", chairs)]


def bar_model(seats=3, side=-1):
    """A long bar along z with stools on its west side (`side` -1) or east side (+1), which are
    its "Chairs"."""
    length = 1.2 * seats + 0.4
    stools = [{"name": f"Stool{i}", "position": v(side * 0.9, 0, (i - (seats - 1) / 2) * 1.2),
               "rotation": v(0, -90 * side, 0), "children": [
                   part("Seat", "Cylinder", VIP, (0.5, 0.1, 0.5), (0, 0.75, 0), shadow=True),
                   part("Leg", "Cylinder", STEEL, (0.1, 0.7, 0.1), (0, 0.35, 0)),
                   part("Foot", "Disc", STEEL, (0.45, 1, 0.45), (0, 0.02, 0))] + seat_points(0.8, BAR_TOP, lift=0.3)}
              for i in range(seats)]
    bar = solid("Bar", (0, 0, 0), (0.8, length), [
        part("Body", "Box", COUNTER, (0.8, 1.05, length), (0, 0.525, 0), shadow=True),
        part("Top", "Box", COUNTER_TOP, (1.0, 0.08, length + 0.1), (0, 1.09, 0)),
    ])
    return [bar, group("Chairs", stools)]


def staff_desk(name, x, z):
    return solid(name, (x, 0, z), (2.2, 0.9), [
        part("Desk", "Box", COUNTER_TOP, (2.2, 0.8, 0.9), (0, 0.4, 0), shadow=True),
        part("Top", "Box", "#7E5B44", (2.3, 0.06, 1.0), (0, 0.83, 0)),
        part("Screen", "RoundedBox", "#2D3E50", (0.7, 0.45, 0.06), (0.3, 1.15, 0.15)),
        part("Stand", "Box", STEEL, (0.08, 0.25, 0.08), (0.3, 0.95, 0.2)),
        part("Bell", "Sphere", "#E3B04B", (0.2, 0.14, 0.2), (-0.6, 0.92, -0.2)),
    ])


def plant(name, x, z):
    return solid(name, (x, 0, z), (0.6, 0.6), [
        part("Pot", "Cylinder", POT, (0.55, 0.5, 0.55), (0, 0.25, 0), shadow=True),
        part("Leaves", "Sphere", LEAF, (0.9, 1.1, 0.9), (0, 1.0, 0)),
    ])
