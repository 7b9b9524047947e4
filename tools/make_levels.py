#!/usr/bin/env python3
"""Writes content/levels/*.json: every level of the six flight modes.

Each course comes from a short description (how many legs, how long, how much
the heading and height wander, which hazards line it) and a seed, so a level can
be retuned by editing one row here and running the script again. The result is
plain data: the content check (tests/content) loads it and checks every course.
"""
import json
import math
import os
import random
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
CRUISE = 50.0  # m/s, a typical cruising speed of the planes


def r1(v):
    return round(v, 1)


def vec(p):
    return [r1(p[0]), r1(p[1]), r1(p[2])]


# ---- clearance, the same tests the content check makes ----------------------

def box_of(obj, margin=0.0):
    if obj["shape"] == "sphere":
        r = obj["radius"] + margin
        c = obj["position"]
        return ("sphere", c, r)
    h = [s / 2 + margin for s in obj["size"]]
    c = obj["position"]
    return ("box", [c[i] - h[i] for i in range(3)], [c[i] + h[i] for i in range(3)])


def seg_hits(a, b, obj, margin):
    kind = box_of(obj, margin)
    if kind[0] == "sphere":
        c, r = kind[1], kind[2]
        d = [b[i] - a[i] for i in range(3)]
        f = [a[i] - c[i] for i in range(3)]
        dd = sum(x * x for x in d)
        t = 0.0 if dd == 0 else max(0.0, min(1.0, -sum(f[i] * d[i] for i in range(3)) / dd))
        p = [a[i] + d[i] * t - c[i] for i in range(3)]
        return sum(x * x for x in p) < r * r
    lo, hi = kind[1], kind[2]
    t0, t1 = 0.0, 1.0
    for i in range(3):
        d = b[i] - a[i]
        if abs(d) < 1e-9:
            if a[i] < lo[i] or a[i] > hi[i]:
                return False
            continue
        u = (lo[i] - a[i]) / d
        v = (hi[i] - a[i]) / d
        if u > v:
            u, v = v, u
        t0, t1 = max(t0, u), min(t1, v)
        if t0 > t1:
            return False
    return True


def path_clear(points, hazards, margin=6.0):
    for i in range(len(points) - 1):
        for h in hazards:
            if seg_hits(points[i], points[i + 1], h, margin):
                return False
    return True


# ---- courses ------------------------------------------------------------------

# A mode's first level is a lesson: its first objective stands straight down the
# runway, low enough to be in sight from the ground and met by a gentle climb.
LESSON_FIRST_LEG = 650.0
LESSON_FIRST_HEIGHT = 28.0


def course(rng, start, yaw, legs, leg_len, turn, alt, floor, ceiling, lesson=False):
    """Objective positions from a start pose: legs of about leg_len metres."""
    pts = []
    x, y, z = start
    heading = yaw
    for i in range(legs):
        heading += rng.uniform(-turn, turn)
        length = leg_len * rng.uniform(0.8, 1.2)
        if lesson and i == 0:
            heading, length = yaw, LESSON_FIRST_LEG
            x += math.sin(math.radians(heading)) * length
            z += math.cos(math.radians(heading)) * length
            y = start[1] + LESSON_FIRST_HEIGHT - 2.0  # 2 m: the aircraft standing on the runway
            pts.append([x, y, z])
            continue
        x += math.sin(math.radians(heading)) * length
        z += math.cos(math.radians(heading)) * length
        target = alt + rng.uniform(-alt * 0.3, alt * 0.3) if i > 0 else alt * 0.6
        # No leg climbs or dives steeper than the weakest aircraft can follow.
        rise = math.tan(math.radians(MAX_LEG_SLOPE)) * length
        target = max(y - rise, min(y + rise, target))
        y = max(floor, min(ceiling, target))
        pts.append([x, y, z])
    return pts


def hazard_near(rng, a, b, reason, shape, size_range, height_range, side_range, ground):
    mx, mz = (a[0] + b[0]) / 2, (a[2] + b[2]) / 2
    dx, dz = b[0] - a[0], b[2] - a[2]
    n = math.hypot(dx, dz) or 1.0
    px, pz = -dz / n, dx / n
    side = rng.choice([-1, 1]) * rng.uniform(*side_range)
    along = rng.uniform(-0.3, 0.3)
    cx = mx + px * side + dx * along
    cz = mz + pz * side + dz * along
    if shape == "sphere":
        radius = rng.uniform(*size_range)
        cy = rng.uniform(*height_range) if not ground else radius * 0.6
        return {"reason": reason, "shape": "sphere", "position": vec([cx, cy, cz]), "radius": r1(radius)}
    w = rng.uniform(*size_range)
    d = rng.uniform(*size_range)
    h = rng.uniform(*height_range)
    cy = h / 2 if ground else (a[1] + b[1]) / 2
    return {"reason": reason, "shape": "box", "position": vec([cx, cy, cz]), "size": vec([w, h, d])}


# Straight ahead of the start an aircraft takes off and climbs before it can turn:
# that stretch stays clear of everything it could crash into.
DEPARTURE_LENGTH = 600.0
DEPARTURE_CLIMB = 60.0
DEPARTURE_CLEARANCE = 25.0
# A level's own hazards stand this far from every leg (the widest aircraft's half
# span and room to spare) and further from the objectives, where the aircraft turn.
LEG_CLEARANCE = 30.0
TURN_CLEARANCE = 100.0
MAX_LEG_SLOPE = 9.0  # degrees
# The objective before a parking spot stands this far out and no higher.
FINAL_APPROACH = 900.0
FINAL_HEIGHT = 70.0


def departure(start, yaw):
    end = [start[0] + math.sin(math.radians(yaw)) * DEPARTURE_LENGTH, start[1] + DEPARTURE_CLIMB,
           start[2] + math.cos(math.radians(yaw)) * DEPARTURE_LENGTH]
    return [start, end]


def build_level(rng, desc, shared_hazards, start_pose):
    start, yaw = start_pose
    runway = departure(start, yaw)
    for _attempt in range(400):
        pts = course(rng, start, yaw, desc["legs"], desc["leg"], desc["turn"], desc["alt"], desc["floor"],
                     desc["ceiling"], desc.get("lesson", False))
        if desc.get("land"):
            # Landing: the last objective is a parking spot on the far airfield, met
            # down a gentle final approach from the objective before it.
            last = pts[-1]
            pts[-1] = [last[0], 1.0, last[2]]
            if len(pts) > 1:
                prev = pts[-2]
                dx, dz = prev[0] - last[0], prev[2] - last[2]
                n = math.hypot(dx, dz) or 1.0
                far = max(n, FINAL_APPROACH)
                pts[-2] = [last[0] + dx / n * far, min(prev[1], FINAL_HEIGHT), last[2] + dz / n * far]
                # Step the heights down to the approach point no steeper than any leg.
                for k in range(len(pts) - 3, -1, -1):
                    h = math.hypot(pts[k][0] - pts[k + 1][0], pts[k][2] - pts[k + 1][2])
                    pts[k][1] = min(pts[k][1], pts[k + 1][1] + math.tan(math.radians(MAX_LEG_SLOPE)) * h)
        path = [start] + pts
        if not path_clear(path, shared_hazards) or not path_clear(runway, shared_hazards, DEPARTURE_CLEARANCE):
            continue
        hazards = []
        ok = True
        # A lesson's first leg has nothing to hit, and its hazards keep further off.
        clearance = LEG_CLEARANCE * (2 if desc.get("lesson") else 1)
        for i in range(len(path) - 1):
            if desc.get("lesson") and i == 0:
                continue
            for reason, shape, size, height, side, ground in desc["hazards"]:
                for _try in range(40):
                    h = hazard_near(rng, path[i], path[i + 1], reason, shape, size, height, side, ground)
                    if (path_clear(path, [h], clearance) and not inside(start, h, 15.0)
                            and path_clear(runway, [h], DEPARTURE_CLEARANCE)
                            and not any(inside(p, h, TURN_CLEARANCE) for p in pts)):
                        hazards.append(h)
                        break
        if ok:
            return pts, hazards
    raise RuntimeError("no clear course for " + desc["name"])


def inside(p, h, margin):
    k = box_of(h, margin)
    if k[0] == "sphere":
        return sum((p[i] - k[1][i]) ** 2 for i in range(3)) < k[2] ** 2
    return all(k[1][i] <= p[i] <= k[2][i] for i in range(3))


def length_of(start, pts):
    total, prev = 0.0, start
    for p in pts:
        total += math.dist(prev, p)
        prev = p
    return total


def level_time(length, index, count):
    # Slack shrinks as the levels get harder.
    factor = 2.6 - 1.0 * index / max(1, count - 1)
    return int(math.ceil((length / CRUISE * factor + 20) / 10.0) * 10)


def objectives_of(pts, kinds):
    out = []
    prev = None
    for p, k in zip(pts, kinds):
        yaw = 0.0
        if prev is not None:
            yaw = math.degrees(math.atan2(p[0] - prev[0], p[2] - prev[2]))
        out.append({"kind": k, "position": vec(p), "yaw": r1(yaw)})
        prev = p
    return out


# ---- the modes ------------------------------------------------------------------

RUNWAY_START = ([0.0, 2.0, -400.0], 0.0)

FREE_TEXTS = [
    "Take off from the runway and fly through the rings over the bay.",
    "Storm warning! Fly the rings through the thunderstorm.",
    "Climb over the harbour and follow the rings along the coast.",
    "Thread the rings between the city towers. Keep your wings level.",
    "Fly to the airfield across the sea and park on the marked spot.",
    "Follow the rings over the mountain pass before the clouds close in.",
    "A long coastal patrol: pass every ring and watch the cargo traffic.",
    "Low-level run over the city. Avoid the towers and the hurdles.",
    "Cross the bay and land at the island airfield. Park on the marked spot.",
    "The grand tour: city, sea and mountains. Pass every ring to finish.",
]

CITY = ("City", "box", (30, 70), (60, 160), (70, 140), True)
HURDLE = ("Hurdles", "box", (8, 16), (20, 40), (40, 90), False)
CARGO = ("CargoPlane", "box", (30, 45), (10, 16), (80, 150), False)
MOUNTAIN = ("Mountain", "sphere", (70, 140), (0, 0), (200, 320), True)
RINGPOST = ("Ring", "box", (4, 6), (30, 50), (35, 60), False)
ASTEROID = ("Hurdles", "sphere", (15, 45), (100, 600), (70, 160), False)
PLANET = ("Mountain", "sphere", (200, 400), (100, 600), (500, 800), False)


def airfield_world(far=True):
    world = [
        {"mesh": "terrain", "position": [0, -2, 1500], "size": [9000, 160, 9000], "color": "#4F7A3AFF", "seed": 7},
        {"mesh": "box", "position": [0, 0.5, 0], "size": [60, 1, 1000], "color": "#3C3C40FF", "texture": "runway",
         "name": "Runway"},
    ]
    return world


def shared_airfield_hazards():
    return [
        # Below the runway's end: a take-off that does not climb ends here.
        {"reason": "ImPerfectTakeOff", "shape": "box", "position": [0, 3, 620], "size": [200, 6, 60]},
        {"reason": "Sea", "shape": "box", "position": [0, -20, 4200], "size": [12000, 40, 5000]},
    ]


def mode_file(mode, container, levels, world, shared):
    return {"mode": mode, "container": container, "world": world, "crashObjects": shared, "levels": levels}


def make_mode(mode, container, count, texts, desc_of, start_of, kinds_of, points_of, shared, world, extra=None):
    levels = []
    for i in range(count):
        desc = desc_of(i)
        rng = random.Random(mode * 1000 + i)
        if desc is None:
            levels.append(extra(i))
            continue
        start = start_of(i)
        pts, hazards = build_level(rng, desc, shared, start)
        kinds = kinds_of(i, len(pts), desc)
        length = length_of(start[0], pts)
        level = {
            "name": "Level%d" % (i + 1),
            "instructions": texts[i % len(texts)] if isinstance(texts, list) else texts(i),
            # A lesson keeps the time of the first course it replaced: more than enough.
            "time": desc.get("time") or level_time(length, i, count),
            "points": points_of(i),
            "throttle": 0.5,
            "start": {"position": vec(start[0]), "yaw": r1(start[1])},
            "objectives": objectives_of(pts, kinds),
            "crash": hazards,
        }
        if desc.get("land"):
            level["landing"] = True
        levels.append(level)
    return mode_file(mode, container, levels, world, shared)


def ring_kinds(i, n, desc):
    kinds = ["Ring"] * n
    if desc.get("land"):
        kinds[-1] = "Parking"
    return kinds


def free_desc(i):
    if i == 1:
        return None
    base = {"name": "free%d" % i, "legs": 3 + i // 2, "leg": 420 + 25 * i, "turn": 25 + 2 * i, "alt": 140,
            "floor": 60, "ceiling": 260}
    haz = [CITY, HURDLE] if i in (3, 7, 9) else [RINGPOST, CARGO] if i in (2, 6) else [MOUNTAIN] if i == 5 else [RINGPOST]
    base["hazards"] = haz
    if i == 0:
        base.update(lesson_desc())
    if i in (4, 8):
        base["land"] = True
        base["legs"] = 3 + i // 3
    return base


def lesson_desc():
    """The first level of a mode: gentle turns at a low height."""
    return {"lesson": True, "turn": 10, "alt": 70, "floor": 40, "time": 100}


def storm_placeholder(i):
    return {"name": "Level%d" % (i + 1), "stormVariant": True, "instructions": FREE_TEXTS[1], "time": 0,
            "points": 0, "throttle": 0.5, "start": {"position": [0, 2, -400], "yaw": 0}, "objectives": [],
            "crash": []}


THUNDER_TEXTS = [
    "Lightning ahead. Keep steady and pass the rings through the rain.",
    "The storm is closing the valley. Follow the rings to the far side.",
    "Strong crosswinds over the sea. Pass every ring.",
    "Fly the rings between the storm towers of the city.",
    "Thunder over the mountains: stay below the clouds and pass the rings.",
    "A cargo plane is lost in the storm. Follow its route through the rings.",
    "The storm has reached the harbour. Pass the rings and keep clear of the cranes.",
    "The longest storm run yet: rings over city and sea.",
    "Heavy rain, low clouds. Thread the rings through the mountain gap.",
    "The eye of the storm: pass every ring to bring the flight home.",
]


def thunder_desc(i):
    haz = [[RINGPOST], [MOUNTAIN], [CARGO], [CITY], [MOUNTAIN, RINGPOST], [CARGO, RINGPOST], [HURDLE],
           [CITY, HURDLE], [MOUNTAIN, HURDLE], [CARGO, HURDLE]][i]
    d = {"name": "storm%d" % i, "legs": 3 + (i + 1) // 2, "leg": 400 + 30 * i, "turn": 30 + 2 * i, "alt": 160,
         "floor": 70, "ceiling": 280, "hazards": haz}
    if i == 0:
        d.update(lesson_desc())
    return d


SPACE_TEXTS = [
    "Leave the station and fly through the rings of the asteroid belt.",
    "Navigate the asteroid field. Rings mark the safe route.",
    "Swing around the red planet and pass every ring.",
    "Dense asteroids ahead. Fly the rings one by one.",
    "Follow the beacon rings between the twin moons.",
    "A long run past the gas giant. Keep clear of its moons.",
    "Asteroids everywhere. The rings show the only way through.",
    "Race the comet: rings through the debris of its tail.",
    "Deep space patrol past three planets. Pass every ring.",
    "The final belt: fly every ring and bring the ship home.",
]


def space_desc(i):
    d = {"name": "space%d" % i, "legs": 4 + i // 2, "leg": 450 + 30 * i, "turn": 35, "alt": 350, "floor": 150,
         "ceiling": 650, "hazards": [ASTEROID] if i % 3 else [ASTEROID, PLANET]}
    if i == 0:
        d.update({"lesson": True, "turn": 10, "time": 120})  # out of the station straight ahead, at its height
    return d


PRIVATE_TEXTS = [
    "Your private jet is fuelled. Take off and fly the rings over the bay.",
    "A business trip along the coast to the harbour. Pass every ring.",
    "Show the guests the city from above. Fly the rings between the towers.",
    "Sunset flight over the islands. Follow the rings and land on the island strip.",
    "Fly the rings over the mountains to the ski resort.",
    "A VIP is late: fly the fast route through the rings.",
    "Charter flight across the sea at dusk. Watch the cargo traffic.",
    "Low pass over the city for the film crew. Avoid the hurdles.",
    "Deliver the guests to the island airfield and park on the marked spot.",
    "The owner's tour: city, sea and mountains. Pass every ring.",
]


def private_desc(i):
    haz = [[RINGPOST], [CARGO], [CITY], [RINGPOST], [MOUNTAIN], [HURDLE], [CARGO, RINGPOST], [CITY, HURDLE],
           [RINGPOST], [MOUNTAIN, CARGO]][i]
    d = {"name": "private%d" % i, "legs": 3 + i // 2, "leg": 450 + 25 * i, "turn": 28, "alt": 150, "floor": 60,
         "ceiling": 260, "hazards": haz}
    if i in (3, 8):
        d["land"] = True
    if i == 0:
        d.update(lesson_desc())
    return d


CAREER_TEXTS = [
    "Your first day as a pilot. Take off and follow the checkpoints to the finish.",
    "A training flight over the bay. Pass every checkpoint.",
    "Fly the new cargo plane along the coast to the finish.",
    "Passenger flight over the city. Keep clear of the towers.",
    "Weather patrol over the mountains. Follow the checkpoints.",
    "Landing practice: follow the approach and park at the far airfield.",
    "Fly the jet through the mountain checkpoints.",
    "Bring the passengers down safely: land and park at the island airfield.",
    "A long coastal route with cargo traffic. Pass every checkpoint.",
    "Fly the double-decker over the city to the finish.",
    "Search flight over the sea. Follow the checkpoints.",
    "Night mail run between the towers.",
    "Fly the fighter along the mountain ridge.",
    "Air show rehearsal at sunset: pass every checkpoint over the bay.",
    "Supply drop over the mountains. Follow the checkpoints.",
    "A VIP flight over the city. Smooth and steady.",
    "Fly the jumbo jet along the coast into the sunset.",
    "Emergency landing: follow the approach and park at the far airfield.",
    "Rescue patrol over the sea. Pass every checkpoint.",
    "Fly the helicopter through the city checkpoints.",
    "Border patrol along the mountains.",
    "Cargo route across the bay to the port, with heavy traffic.",
    "Fly the jumbo jet through the storm front.",
    "The longest passenger route: sea, city and mountains.",
    "Jumbo landing: follow the approach and park at the far airfield.",
    "Test flight of the new prototype over the bay.",
    "Fly the checkpoints through the mountain valley.",
    "Night flight over the city lights.",
    "The captain's exam: every checkpoint, no mistakes.",
    "The final career flight: the grand tour to the finish.",
]
CAREER_LANDING = (5, 7, 17, 24)


def career_desc(i):
    haz_cycle = [[RINGPOST], [CITY], [MOUNTAIN], [CARGO], [CITY, HURDLE], [MOUNTAIN, CARGO]]
    d = {"name": "career%d" % i, "legs": 3 + i // 4, "leg": 420 + 12 * i, "turn": 25 + i, "alt": 150, "floor": 60,
         "ceiling": 280, "hazards": haz_cycle[i % len(haz_cycle)]}
    if i in CAREER_LANDING:
        d["land"] = True
    if i == 0:
        d.update(lesson_desc())
    return d


def career_kinds(i, n, desc):
    kinds = ["Checkpoint"] * n
    kinds[-1] = "Parking" if desc.get("land") else "FinishPoint"
    return kinds


def career_file():
    shared = shared_airfield_hazards()
    skies = ["day", "day", "night", "day", "day", "night"]
    f = make_mode(2, "LevelsMode2", 30, CAREER_TEXTS, career_desc, lambda i: RUNWAY_START, career_kinds,
                  lambda i: 200 + 40 * i, shared, airfield_world())
    for i, level in enumerate(f["levels"]):
        # The hour a briefing names, else the rotation.
        level["sky"] = briefing_sky(level["instructions"]) or skies[i % len(skies)]
        level["cutsceneCamera"] = i in (0, 10, 20)
    return f


# The open world: one shared map. The city and the mountains stand for every level.
def open_world_map():
    rng = random.Random(4242)
    hazards = []
    for gx in range(-3, 4):
        for gz in range(2, 7):
            w = rng.uniform(30, 60)
            h = rng.uniform(40, 90)
            hazards.append({"reason": "City", "shape": "box", "position": vec([gx * 120.0, h / 2, gz * 120.0 + 1200]),
                            "size": vec([w, h, w])})
    for k in range(6):
        ang = k * 60.0
        hazards.append({"reason": "Mountain", "shape": "sphere",
                        "position": vec([math.sin(math.radians(ang)) * 3200, 60, math.cos(math.radians(ang)) * 3200 + 1200]),
                        "radius": 220.0})
    # Radio masts around the city: the hurdles every open-world course must avoid.
    for k in range(8):
        ang = k * 45.0 + 22.5
        hazards.append({"reason": "Hurdles", "shape": "box",
                        "position": vec([math.sin(math.radians(ang)) * 900, 60, math.cos(math.radians(ang)) * 900 + 1500]),
                        "size": [10.0, 120.0, 10.0]})
    hazards += shared_airfield_hazards()
    return hazards


OPEN_TEXTS = [
    "Walk to your plane, take off and fly through the rings over the city.",
    "Fly the rings around the mountains at the edge of the map.",
    "Patrol the coast: follow the rings along the shore.",
    "Tour the city from above. Stay over the rooftops.",
    "Fly to the northern mountains and back through the rings.",
    "Balloon festival! Fly the rings between the balloons.",
]


# The map is shared, so open-world levels carry no crash objects of their own: every
# level object stays switched on under the container and only its objectives show.
def open_desc(i):
    return {"name": "open%d" % i, "legs": 3 + i // 5, "leg": 500 + 15 * i, "turn": 40, "alt": 180, "floor": 130,
            "ceiling": 300, "hazards": []}


def open_start(i):
    # Each level starts somewhere else on the airfield apron, on foot beside a parked plane.
    return ([-120.0 + 25.0 * (i % 10), 1.0, -300.0 + 40.0 * (i // 10)], 15.0 * (i % 7) - 45.0)


def open_world_file():
    shared = open_world_map()
    texts = lambda i: OPEN_TEXTS[i % len(OPEN_TEXTS)] + " Mission %d of 30." % (i + 1)
    return make_mode(4, "LevelMode4", 30, texts, open_desc, open_start, ring_kinds, lambda i: 150 + 30 * i,
                     shared, airfield_world())


# The three open-world missions lie south of the airfield, clear of every level's
# course (which all run north): mission 1 west, mission 2 east (it starts further
# south), mission 3 west again further south. Each row: title, briefing, start ring,
# the balloons or donuts in the order they are met, the red donuts beside the way,
# and the finish.
OPEN_MISSIONS = [
    ("Air balloons", "The balloon festival needs a pilot. Fly west and pop every air balloon on the way. "
     "You have six minutes.",
     ([-500.0, 120.0, -600.0], -90.0),
     [[-750, 125, -620], [-1000, 135, -660], [-1250, 145, -700], [-1500, 140, -680], [-1750, 130, -640],
      [-2000, 125, -620]],
     [],
     ([-2250.0, 125.0, -620.0], -90.0)),
    ("Blue donuts", "Collect the blue donuts to the east and keep away from the red ones: touching a red donut "
     "fails the mission. You start further south.",
     ([500.0, 150.0, -720.0], 90.0),
     [[900, 130, -850], [1150, 140, -880], [1400, 150, -850], [1650, 140, -820], [1900, 130, -850]],
     [[1025, 140, -940], [1525, 145, -760], [1775, 135, -940]],
     ([2150.0, 130.0, -850.0], 90.0)),
    ("Donut run", "A longer run of blue donuts over the southern fields. Red donuts fail the mission.",
     ([0.0, 130.0, -1000.0], -90.0),
     [[-250, 130, -1000], [-500, 140, -1030], [-750, 150, -1000], [-1000, 145, -970], [-1250, 135, -1000],
      [-1500, 130, -1030]],
     [[-375, 140, -1080], [-875, 145, -915], [-1375, 135, -1090]],
     ([-1750.0, 130.0, -1030.0], -90.0)),
]
MISSION_TWO_START = ([650.0, 130.0, -850.0], 90.0)
# A helipad beside the parked planes where a pilot may climb out.
RIDE_OUT = [{"position": [200.0, 1.0, -300.0], "size": [30.0, 6.0, 30.0]}]


def pose(p):
    return {"position": vec(p[0]), "yaw": p[1]}


# A visit to the open world lasts long enough for a mission's six minutes, with
# the walk to a plane and the flight to a start ring before it.
OPEN_WORLD_VISIT = 480


def add_open_world_missions(data):
    for level in data["levels"]:
        level["time"] = max(level["time"], OPEN_WORLD_VISIT)
    data["missions"] = [{"title": t, "briefing": b, "ring": pose(r), "collect": [{"position": vec(c)} for c in cs],
                         "hazards": [{"position": vec(h)} for h in hs], "finish": pose(f)}
                        for t, b, r, cs, hs, f in OPEN_MISSIONS]
    data["mission2Start"] = pose(MISSION_TWO_START)
    data["rideOut"] = RIDE_OUT


# Scenery that moves by itself, beside the courses: turning asteroids in space (one in
# four of the debris thinned out at random), drifting clouds and hidden path points.
def add_space_props(data):
    rng = random.Random(5150)
    props = []
    for k in range(24):
        ang = k * 15.0
        dist = rng.uniform(1800, 2600)
        props.append({"kind": "Asteroid" if k % 3 else "Debris",
                      "position": vec([math.sin(math.radians(ang)) * dist, 300 + rng.uniform(-400, 400),
                                       math.cos(math.radians(ang)) * dist + 1500]),
                      "size": [r1(rng.uniform(20, 60))] * 3})
    data["props"] = props


# Career airfields change from level to level: the golden airship (seeing it
# completes a challenge) and extra hangars show only in the levels listed.
CAREER_LEVEL_OBJECTS = [
    {"levels": [3, 8, 14, 21], "props": [{"kind": "Airship", "position": [-420.0, 260.0, 150.0],
                                          "size": [70.0, 18.0, 18.0]}]},
    {"levels": [0, 1, 2, 5, 10, 20], "props": [{"kind": "Hangar", "position": [-160.0, 12.0, -380.0],
                                                "size": [60.0, 24.0, 40.0]},
                                               {"kind": "Hangar", "position": [160.0, 12.0, -380.0],
                                                "size": [60.0, 24.0, 40.0]}]},
]


def add_career_level_objects(data):
    data["activate"] = CAREER_LEVEL_OBJECTS


def add_open_world_props(data):
    props = [{"kind": "Cloud", "position": [x, 420.0, z], "size": [400.0, 30.0, 260.0]}
             for x, z in ((-1500, 800), (900, 1800), (-600, 3200), (2200, 3600), (-2600, 2400))]
    # The taxi route from the parked planes to the runway, hidden in play.
    props += [{"kind": "Waypoint", "position": [x, 1.0, -300.0], "size": [2.0, 2.0, 2.0]} for x in (-90, -30, 30, 90)]
    data["props"] = props


# ---- airspace, zones and pickups ---------------------------------------------

AIRSPACE_MARGIN = 800.0  # metres of sky between the furthest course point and a wall
CEILING = 1500.0


def add_airspace(data, ground):
    """Walls, ceiling and (over land) the ground crash surface around every course of a mode."""
    pts = []
    for level in data["levels"]:
        if "start" in level:
            pts.append(level["start"]["position"])
        pts += [o["position"] for o in level["objectives"]]
        for c in level["crash"]:
            pts.append(c["position"])
    airspace = {
        "left": r1(min(p[0] for p in pts) - AIRSPACE_MARGIN),
        "right": r1(max(p[0] for p in pts) + AIRSPACE_MARGIN),
        "near": r1(min(p[2] for p in pts) - AIRSPACE_MARGIN),
        "far": r1(max(p[2] for p in pts) + AIRSPACE_MARGIN),
        "ceiling": CEILING,
    }
    if ground:
        airspace["ground"] = -5.0  # under the runways, strips, the sea and the wheels of the largest planes
    data["airspace"] = airspace


def leg_middles(level):
    objectives = [o["position"] for o in level["objectives"]]
    return [[(a[i] + b[i]) / 2 for i in range(3)] for a, b in zip(objectives, objectives[1:])]


def add_zones(data, kind_of):
    """kind_of(index, level) lists (kind, leg, size, boost) rows; leg -1 is the longest leg."""
    for i, level in enumerate(data["levels"]):
        middles = leg_middles(level)
        if not middles:
            continue
        objectives = [o["position"] for o in level["objectives"]]
        lengths = [math.dist(a, b) for a, b in zip(objectives, objectives[1:])]
        zones = []
        for kind, leg, size, boost in kind_of(i, level):
            at = lengths.index(max(lengths)) if leg < 0 else min(leg, len(middles) - 1)
            zone = {"kind": kind, "position": vec(middles[at]), "size": size}
            if kind == "Boost":
                # Halfway along the leg at the next ring's height, where a pilot
                # levels off on the way to it.
                zone["position"][1] = objectives[at + 1][1]
                zone["boost"] = boost
            zones.append(zone)
        if zones:
            level["zones"] = zones


def storm_zones(i, level):
    # The storm's gusts sit on the second leg, where the plane is up and cruising.
    return [("Turbulence", 0, [160, 100, 80], 0)]


def career_zones(i, level):
    rows = [("SpeedUp", 0, [140, 100, 60], 0)]
    if len(level["objectives"]) >= 3:
        rows.append(("SpeedLow", len(level["objectives"]) - 2, [140, 100, 60], 0))
    return rows


def boost_zones(i, level):
    return [("Boost", -1, [30, 30, 30], i % 5)]


# ---- ground enemies -------------------------------------------------------------

# Convoys drive a loop on the ground beside a leg, far enough off it that the
# aircraft flies past within their range but never through their trucks; turrets
# stand off an objective. Nothing armed stands on a departure, a landing strip or a
# crash object, and a level's enemies cannot fire enough to down an aircraft that
# flies its course (the eighth hit does).
ENEMY_OFFSET = 230.0     # metres from the leg's ground track to the loop's centre
CONVOY_LOOP = [120.0, 0.0, 70.0]
ENEMY_CLEARANCE = 40.0   # around a loop, from every crash object's footprint
THUNDER_CONVOYS = (1, 3, 5, 7, 9)
THUNDER_TURRETS = (6, 8)
CAREER_CONVOYS = (1, 8, 9, 11, 12, 19, 20, 23, 27)
# Career level 2's target practice: one truck parked beside the runway, a few
# degrees off the nose of the aircraft waiting at the start, within its gun's reach;
# on the flat ground the runway lies on, not on the hills.
RUNWAY_TRUCK = {"kind": "convoy", "position": [45.0, 0.0, -50.0], "count": 1, "range": 250.0, "fireRate": 2.5,
                "muzzles": 1, "onTerrain": False}


def footprint_clear(centre, half_x, half_z, hazards):
    for h in hazards:
        if h["shape"] == "sphere":
            r = h["radius"] + ENEMY_CLEARANCE
            dx = max(abs(centre[0] - h["position"][0]) - half_x, 0.0)
            dz = max(abs(centre[2] - h["position"][2]) - half_z, 0.0)
            if dx * dx + dz * dz < r * r:
                return False
            continue
        hx = h["size"][0] / 2 + ENEMY_CLEARANCE + half_x
        hz = h["size"][2] / 2 + ENEMY_CLEARANCE + half_z
        if abs(centre[0] - h["position"][0]) < hx and abs(centre[2] - h["position"][2]) < hz:
            return False
    return True


def beside_leg(level, shared, offset, half_x, half_z):
    """A ground point beside the longest leg whose footprint is clear, or None."""
    objectives = [o["position"] for o in level["objectives"]]
    legs = sorted(zip(objectives, objectives[1:]), key=lambda ab: -math.dist(ab[0], ab[1]))
    hazards = level["crash"] + shared
    for a, b in legs:
        dx, dz = b[0] - a[0], b[2] - a[2]
        n = math.hypot(dx, dz) or 1.0
        for side in (1, -1):
            c = [(a[0] + b[0]) / 2 - dz / n * offset * side, 0.0, (a[2] + b[2]) / 2 + dx / n * offset * side]
            if footprint_clear(c, half_x, half_z, hazards) and all(
                    math.hypot(c[0] - o[0], c[2] - o[2]) > offset * 0.8 for o in objectives):
                return vec(c)
    return None


def add_enemies(data, convoys, turrets, extra=None):
    shared = data["crashObjects"]
    for i, level in enumerate(data["levels"]):
        if level.get("landing"):
            continue
        enemies = []
        if i in convoys:
            at = beside_leg(level, shared, ENEMY_OFFSET, CONVOY_LOOP[0] / 2 + 6, CONVOY_LOOP[2] / 2 + 6)
            if at:
                enemies.append({"kind": "convoy", "position": at, "loop": CONVOY_LOOP, "count": 3,
                                "health": 300.0, "fireRate": 2.0, "range": 380.0, "muzzles": 2})
        if i in turrets:
            at = beside_leg(level, shared, ENEMY_OFFSET + 80.0, 8.0, 8.0)
            if at:
                enemies.append({"kind": "turret", "position": at, "fireRate": 1.5, "muzzles": 2})
        if extra and i in extra:
            enemies.append(extra[i])
        if enemies:
            level["enemies"] = enemies


# The words of a briefing that set a level in a place or under a sky (the content
# check holds the same table, src/scenes/levels/LevelCheck.cpp): the world shows
# each place a level names, and the level carries the sky its briefing names.
PLACE_WORDS = [("city", "city"), ("towers", "city"), ("rooftops", "city"), ("bay", "bay"),
               ("harbour", "harbour"), ("port", "harbour"), ("coast", "coast"), ("shore", "coast"),
               ("island", "islands"), ("sea", "sea"), ("mountain", "mountains"), ("valley", "valley"),
               ("airfield", "airfield"), ("runway", "airfield"), ("asteroid", "space"), ("planet", "space"),
               ("station", "space")]
SKY_WORDS = [("sunset", "sunset"), ("dusk", "sunset"), ("evening", "sunset"), ("night", "night"),
             ("midnight", "night"), ("moonlit", "night")]
# What may follow a word and still be that word: "islands", "coastal", not "search" or "airport".
ENDINGS = ("", "s", "es", "al", "line", "side")


def names(text, word):
    for m in re.finditer(r"(?<![a-z])" + word + r"([a-z]*)", text.lower()):
        if m.group(1) in ENDINGS:
            return True
    return False


def briefing_sky(text):
    for word, sky in SKY_WORDS:
        if names(text, word):
            return sky
    return None


def add_places(data, space):
    for level in data["levels"]:
        places = ["space"] if space else ["airfield"]
        for word, place in PLACE_WORDS:
            if names(level["instructions"], word) and place not in places:
                places.append(place)
        level["places"] = places


def add_skies(data):
    """A private-aircraft level flies under the sky its briefing names."""
    for level in data["levels"]:
        sky = briefing_sky(level["instructions"])
        if sky:
            level["sky"] = sky


def main():
    os.makedirs(ROOT, exist_ok=True)
    files = {
        "freeflight.json": make_mode(1, "Levels", 10, FREE_TEXTS, free_desc, lambda i: RUNWAY_START, ring_kinds,
                                     lambda i: 100 + 50 * i, shared_airfield_hazards(), airfield_world(),
                                     storm_placeholder),
        "career.json": career_file(),
        "thunderstorm.json": make_mode(3, "LevelMode3", 10, THUNDER_TEXTS, thunder_desc, lambda i: RUNWAY_START,
                                       ring_kinds, lambda i: 150 + 60 * i, shared_airfield_hazards(),
                                       airfield_world()),
        "openworld.json": open_world_file(),
        "space.json": make_mode(5, "LevelMode5", 10, SPACE_TEXTS, space_desc,
                                lambda i: ([0.0, 300.0, -600.0], 0.0), ring_kinds, lambda i: 200 + 70 * i,
                                [{"reason": "Mountain", "shape": "sphere", "position": [0, 300, -900], "radius": 150}],
                                [{"mesh": "sphere", "position": [0, 300, -900], "size": [150, 150, 150],
                                  "color": "#8A8FA0FF", "name": "Station"}]),
        "privateaircraft.json": make_mode(6, "LevelMode6", 10, PRIVATE_TEXTS, private_desc, lambda i: RUNWAY_START,
                                          ring_kinds, lambda i: 250 + 60 * i, shared_airfield_hazards(),
                                          airfield_world()),
    }
    for name, data in files.items():
        add_airspace(data, ground=name != "space.json")
        add_places(data, space=name == "space.json")
    add_skies(files["privateaircraft.json"])
    add_zones(files["thunderstorm.json"], storm_zones)
    add_zones(files["career.json"], career_zones)
    # Only the open world's aircraft takes boosts (its hull is the stunt plane).
    add_zones(files["openworld.json"], boost_zones)
    add_enemies(files["thunderstorm.json"], THUNDER_CONVOYS, THUNDER_TURRETS)
    add_enemies(files["career.json"], CAREER_CONVOYS, (), {1: RUNWAY_TRUCK})
    add_open_world_missions(files["openworld.json"])
    add_open_world_props(files["openworld.json"])
    add_space_props(files["space.json"])
    add_career_level_objects(files["career.json"])
    for name, data in files.items():
        with open(os.path.join(ROOT, name), "w") as out:
            json.dump(data, out, indent=1)
            out.write("\n")
        print("wrote", name, len(data["levels"]), "levels")


if __name__ == "__main__":
    main()
