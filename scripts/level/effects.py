"""The small pooled scene effects (smoke, the magnet's pull, the hiring burst) and the bonus
object of the random events. An effect is a particle stand-in whose puffs are meshes moved by
PuffMotion; it hides itself when it has played, which returns it to its pool."""
import math

from level.parts import part, v


def effect(name, duration, puffs, **motion):
    return {"name": name, "components": [
        {"type": "ParticleEffect", "duration": duration},
        {"type": "ParticleSystemStatus"},
        dict({"type": "PuffMotion"}, **motion)], "children": puffs}


def ring(prefix, count, radius, height, size, colors, shape="Sphere", jitter=0.0):
    """`count` puffs evenly round a circle, alternating colours; where they end a burst."""
    puffs = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (1 + jitter * ((i % 3) - 1))
        y = height * (1 + jitter * ((i % 2) * 2 - 1))
        puffs.append(part(f"{prefix}{i}", shape, colors[i % len(colors)], size,
                          (r * math.cos(a), y, r * math.sin(a)), rot=(0, -math.degrees(a), 0)))
    return puffs


def smoke():
    puffs = ring("Puff", 7, 0.55, 0.3, (0.42, 0.38, 0.42), ["#EDE8E0", "#D9D3CA", "#F7F4EF"], jitter=0.3)
    puffs.append(part("Core", "Sphere", "#F7F4EF", (0.55, 0.48, 0.55), (0, 0.4, 0)))
    return effect("Smoke", 0.9, puffs, rise=0.6)


def absorb():
    sparks = (ring("Spark", 10, 1.8, 0.7, (0.2, 0.2, 0.2), ["#FFD34D", "#9ED8F5", "#FFFFFF"]) +
              ring("Glint", 8, 1.4, 1.3, (0.14, 0.14, 0.14), ["#FFFFFF", "#FFD34D"]))
    return effect("Absorb", 0.8, sparks, inward=True, turns=0.75)


def create_staff_effect():
    confetti = ring("Confetti", 12, 1.3, 1.2, (0.16, 0.05, 0.1),
                    ["#EB5A50", "#FFC83D", "#5CC26A", "#4E9CE8", "#F59FB8"], shape="Box", jitter=0.4)
    confetti.append(part("Glow", "Disc", "#FFE68E", (1.6, 1, 1.6), (0, 0.04, 0)))
    return effect("CreateStaffEffect", 1.2, confetti, rise=0.8, turns=0.25)


def double_time():
    """The bonus object: a gold stopwatch bobbing over a halo, turning slowly; big enough to be
    spotted across the shop on a phone."""
    def face(z):
        return [part(f"Hour{z}", "Box", "#2B2B2B", (0.05, 0.2, 0.02), (0, 0.07, z)),
                part(f"Minute{z}", "Box", "#2B2B2B", (0.2, 0.04, 0.02), (0.08, 0, z)),
                part(f"Pin{z}", "Cylinder", "#EB5A50", (0.07, 0.02, 0.07), (0, 0, z), rot=(90, 0, 0))]
    model = {"name": "Model", "position": v(0, 1.1, 0), "scale": v(1.4, 1.4, 1.4), "children": [
        part("Rim", "Cylinder", "#FFC83D", (0.9, 0.16, 0.9), (0, 0, 0), rot=(90, 0, 0), shadow=True),
        part("Dial", "Cylinder", "#FFFBF3", (0.74, 0.18, 0.74), (0, 0, 0), rot=(90, 0, 0)),
        part("Crown", "Cylinder", "#E89B17", (0.14, 0.14, 0.14), (0, 0.5, 0)),
        part("Button", "Cylinder", "#FFC83D", (0.22, 0.08, 0.22), (0, 0.6, 0)),
        part("Bell", "Sphere", "#4E9CE8", (0.18, 0.18, 0.1), (-0.36, 0.36, 0), rot=(0, 0, 40)),
    ] + face(-0.095) + face(0.095)}
    return {"name": "DoubleTime", "components": [
        {"type": "Animator", "clipNames": ["Idle"], "clipLengths": [2.0], "defaultState": "Idle"},
        {"type": "IdleSpin", "model": "Model", "turns": 0.5, "bobHeight": 0.15},
        {"type": "SphereCollider", "center": v(0, 1, 0), "radius": 0.9, "isTrigger": True},
        {"type": "EventController"}],
        "children": [model, part("Halo", "Disc", "#FFE68E", (1.9, 1, 1.9), (0, 0.03, 0))]}


def templates():
    return {
        "Effect/Smoke": smoke(),
        "Effect/Absorb": absorb(),
        "Effect/CreateStaffEffect": create_staff_effect(),
        "Prefab/DoubleTime": double_time(),
    }
