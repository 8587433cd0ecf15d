"""The physics scene of the pyramid and sphinx pages, in the JSON layout of the R.U.B.E. editor.

The pages load it at screen offset (W/2, 0) with one world unit = H/6 points, so the world's
origin is the bottom middle of the screen and the screen is 6 units high. The bricks of both
pages stand from screen y = 0 upwards (first row centred at 0.1 H with a half-height of about
0.1 H), so the floor's top face is the line y = 0. It reaches far beyond both screen edges,
because the sphinx wall is wider than the screen and the widest screen is 12 units wide.
"""
import json
import os

FLOOR_HALF_WIDTH = 40.0
FLOOR_DEPTH = 2.0


def vec(x, y):
    return {"x": x, "y": y}


def box_fixture(name, x0, y0, x1, y1):
    # Counter-clockwise, as Box2D wants polygon vertices.
    return {
        "name": name,
        "density": 1,
        "friction": 0.6,
        "restitution": 0.1,
        "sensor": False,
        "filter-categoryBits": 1,
        "filter-maskBits": 65535,
        "filter-groupIndex": 0,
        "polygon": {"vertices": {"x": [x0, x1, x1, x0], "y": [y0, y0, y1, y1]}},
    }


def scene():
    floor = {
        "name": "bodyPavimento",
        "type": 0,
        "position": vec(0, 0),
        "angle": 0,
        "angularVelocity": 0,
        "linearVelocity": vec(0, 0),
        "angularDamping": 0,
        "linearDamping": 0,
        "awake": True,
        "active": True,
        "bullet": False,
        "fixedRotation": False,
        "gravityScale": 1,
        "fixture": [box_fixture("fixturePavimento", -FLOOR_HALF_WIDTH, -FLOOR_DEPTH,
                                FLOOR_HALF_WIDTH, 0)],
    }
    return {
        "allowSleep": False,
        "autoClearForces": True,
        "continuousPhysics": True,
        "gravity": vec(0, -10),
        "positionIterations": 3,
        "velocityIterations": 8,
        "stepsPerSecond": 60,
        "subStepping": False,
        "warmStarting": True,
        "body": [floor],
        "joint": [],
        "image": [],
    }


def write_physics_scene(out):
    with open(os.path.join(out, "Piramide.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(scene(), f, indent=2, sort_keys=True)
        f.write("\n")
