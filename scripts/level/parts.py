"""The pieces every model of the level is made of: colours, meshes, solid blocks, walls and
floors. Units are metres; +x right, +y up, +z up the screen (north)."""

# Warm cafe colours.
WOOD = ["#BE8A57", "#B27F4E"]         # shop 1 floor planks
WOOD2 = ["#C89863", "#BC8C59"]        # shop 2 floor planks
DECK = ["#9C7450", "#8F6A48"]         # terrace boards
CREAM = "#F3E7CF"
WAINSCOT = "#8C5E3C"
COUNTER = "#3F2C22"
COUNTER_TOP = "#6E4E3A"
TABLE = "#9A6843"
CHAIR = "#6B4631"
CUSHION = "#D9B48A"
VIP = "#A8403A"
STEEL = "#8E9096"
GLASS = "#9CC7D3"
ASPHALT = "#5E6166"
PAVEMENT = "#B8B1A6"
KERB = "#8F887D"
GRASS = "#A9BC7E"
LEAF = "#5E9B4E"
POT = "#B5673F"
DRINKS = {  # the accent of each counter: what it makes
    "Coffee": "#6F4E37", "Latte": "#DCC4A2", "MilkTea": "#C08A4E",
    "Frappuccino": "#8A6A55", "Cake": "#E8A0B4",
}

WALL_HEIGHT = 3.0
LOW_WALL = 0.9     # the south walls face the camera: low, so the shop stays in view
THICK = 0.3
COLLIDER_HEIGHT = 2.0  # solid volumes reach well over the player's body sphere



def v(*xs):
    return [round(float(x), 3) for x in xs]


def mesh(shape, color, size, shadow=False):
    m = {"type": "MeshRenderer", "shape": shape, "color": color, "size": v(*size)}
    if shadow:
        m["castShadow"] = True
    return m


def part(name, shape, color, size, pos, rot=None, shadow=False):
    n = {"name": name, "position": v(*pos), "components": [mesh(shape, color, size, shadow)]}
    if rot:
        n["rotation"] = v(*rot)
    return n


def solid(name, pos, footprint, children, rot=None):
    """A node on the obstacle layer with a box collider over its footprint (x, z)."""
    n = {"name": name, "layer": "Obstacle", "position": v(*pos),
         "components": [{"type": "BoxCollider", "center": v(0, COLLIDER_HEIGHT / 2, 0),
                         "size": v(footprint[0], COLLIDER_HEIGHT, footprint[1])}],
         "children": children}
    if rot:
        n["rotation"] = v(*rot)
    return n


def group(name, children, pos=(0, 0, 0)):
    return {"name": name, "position": v(*pos), "children": children}


def wall(name, x0, z0, x1, z1, height=WALL_HEIGHT):
    """A straight wall from (x0, z0) to (x1, z1), cream with a wood skirting."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    length = (abs(x1 - x0) if along_x else abs(z1 - z0)) + THICK
    sx, sz = (length, THICK) if along_x else (THICK, length)
    n = {"name": name, "layer": "Obstacle", "position": v(cx, 0, cz),
         "components": [{"type": "BoxCollider", "center": v(0, max(height, COLLIDER_HEIGHT) / 2, 0),
                         "size": v(sx, max(height, COLLIDER_HEIGHT), sz)}],
         "children": [
             part("Wall", "Box", CREAM, (sx, height, sz), (0, height / 2, 0)),
             part("Skirting", "Box", WAINSCOT, (sx + 0.02, min(0.35, height), sz + 0.04),
                  (0, min(0.35, height) / 2, 0)),
         ]}
    if height < WALL_HEIGHT:
        n["children"].append(part("Cap", "Box", WAINSCOT, (sx + 0.06, 0.08, sz + 0.1), (0, height, 0)))
    return n


def planks(name, x0, z0, x1, z1, colors, width=1.0):
    """A floor of planks running along x, alternating two tones; no collider (walked on)."""
    kids = []
    count = max(1, round((z1 - z0) / width))
    step = (z1 - z0) / count
    for i in range(count):
        z = z0 + step * (i + 0.5)
        kids.append(part(f"Plank{i}", "Box", colors[i % 2], (x1 - x0, 0.1, step - 0.02),
                         ((x0 + x1) / 2, -0.05, z)))
    return group(name, kids)
