"""The two coffee shops: their floors, walls, door, counters, tables and furniture."""
from level.parts import WOOD, WOOD2, LOW_WALL, group, wall, planks
from level.furniture import counter, table, bar_counter, staff_desk, bean_area, plant, doors


def shop(name, cx, floor_colors, counters, tables, bars, desk, beans, side_door_x):
    """A 24 x 20 shop centred on (cx, 0); the entrance in the south wall, an opening in the
    wall at `side_door_x` (towards the other shop)."""
    x0, x1, z0, z1 = cx - 12, cx + 12, -10, 10
    walls = [wall("North", x0, z1, x1, z1),
             wall("SouthWest", x0, z0, cx - 2, z0, LOW_WALL),
             wall("SouthEast", cx + 2, z0, x1, z0, LOW_WALL)]
    for sx in (x0, x1):
        label = "West" if sx == x0 else "East"
        if sx == side_door_x:  # an opening from z -2 to 2 onto the terrace or the path
            walls += [wall(label + "South", sx, z0, sx, -2), wall(label + "North", sx, 2, sx, z1)]
        else:
            walls.append(wall(label, sx, z0, sx, z1))
    counter_nodes = [counter(cid, cx + dx, 8.8, kind, machine) for cid, dx, kind, machine in counters]
    table_nodes = [table(tid, cx + dx, dz, seats, vip) for tid, dx, dz, seats, vip in tables]
    table_nodes += [bar_counter(bid, cx + dx, dz) for bid, dx, dz in bars]
    extras = [staff_desk("StaffDesk", cx + desk[0], desk[1])]
    extras += [bean_area(bid, cx + dx, dz) for bid, dx, dz in beans]
    extras += [plant("Plant0", x0 + 0.8, z1 - 2.0), plant("Plant1", x1 - 0.8, z0 + 0.8),
               plant("Plant2", x0 + 0.8, z0 + 0.8)]
    return group(name, [
        planks("Floor", x0, z0, x1, z1, floor_colors),
        group("Walls", walls),
        doors("Door", cx, z0),
        group("Counters", counter_nodes),
        group("Tables", table_nodes),
        group("Furniture", extras),
    ])



def shops():
    """Shop 1 in the middle of the lot, shop 2 east of it across the path."""
    shop1 = shop("Shop1", 0, WOOD,
                 counters=[("C5", -9.6, "Cake", False), ("C3", -6.4, "MilkTea", False),
                           ("C4", -3.2, "Frappuccino", False), ("C1", 0, "Coffee", False),
                           ("C2", 3.2, "Latte", False), ("C6", 6.4, "Coffee", True)],
                 tables=[("T1", 3.5, 1.5, 2, False), ("T2", -8.5, -6.5, 4, False),
                         ("T3", -8.5, -1.5, 4, False), ("T5", -9.5, 4.8, 2, True),
                         ("T6", -5.5, 4.8, 4, False)],
                 bars=[("T4", 10.8, 4.5)], desk=(4.5, -6.0),
                 beans=[("B1", 10.3, -8.6), ("B2", 10.3, -6.2)], side_door_x=12)
    shop2 = shop("Shop2", 32, WOOD2,
                 counters=[("C5", -9.6, "Cake", False), ("C3", -6.4, "MilkTea", False),
                           ("C4", -3.2, "Frappuccino", False), ("C1", 0, "Coffee", False),
                           ("C2", 3.2, "Latte", False), ("C6", 6.4, "Coffee", True)],
                 tables=[("T1", 3.5, 1.5, 4, False), ("T2", -3.5, -6.5, 4, False),
                         ("T3", -3.5, -1.5, 4, False), ("T5", 7.0, -6.5, 2, True),
                         ("T6", -5.5, 4.8, 4, False)],
                 bars=[("T4", 10.8, 4.5)], desk=(-8.5, -6.0),
                 beans=[("B1", -10.3, -4.0)], side_door_x=20)
    return [shop1, shop2]
