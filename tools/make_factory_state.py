#!/usr/bin/env python3
"""Writes resources/FactoryVORTALUNE.obrk, the embedded factory state.

The file is a state blob as the processor reads it: the magic "VC2!", a
little-endian uint32 text length, the single-line XML document and a NUL.
The document holds one PARAM per parameter except the sequencer ones, in
ascending byte order of the id; every value not listed in FACTORY_VALUES is
the parameter's default, written as the framework writes a double.

Run from the repository root:  python3 tools/make_factory_state.py
"""

import struct
import sys
from pathlib import Path

ROWS = [
    ("corelevel", 70), ("structuremix", 0), ("note", 36), ("core_tune", 0),
    ("core_shape", 0), ("core_fm", 0), ("core_drift", 0), ("detector_density", 0),
    ("detector_cluster", 0), ("detector_decay", 4), ("detector_level", 0),
    ("structure_tune", 0), ("structure_material", 40), ("structure_decay", 2),
    ("structure_damp", 30), ("pressure_drive", 0), ("pressure_fold", 0),
    ("pressure_cutoff", 20000), ("pressure_feedback", 0), ("chamber_size", 40),
    ("chamber_decay", 3), ("chamber_damp", 55), ("chamber_mix", 0),
    ("a_attack", 5), ("a_decay", 0), ("a_sustain", 100), ("a_release", 100),
    ("b_attack", 100), ("b_decay", 800), ("b_sustain", 30), ("b_release", 2000),
    ("lfo_rate", 0.2), ("random_rate", 1), ("instability", 0), ("output", -12),
    ("corium_heat", 65), ("corium_coupling", 55), ("evolution_rate", 1),
    ("fracture_stress", 45), ("fracture_brittle", 55), ("archive_level", 60),
    ("detector_env_decay", 40),
]

OTHERS = [
    ("mode", 0), ("wave", 0), ("sync", 0), ("division", 2), ("bpm", 120),
    ("random_mode", 0), ("mute", 0), ("damp", 0), ("core_type", 0),
    ("detector_type", 0), ("evolution_hold", 0), ("archive_mode", 0),
    ("archive_clip", 0), ("archive_play", 0), ("archive_retrigger", 0),
    ("structure_normal", 1), ("archive_stop", 0),
]

ROUTE_FIELDS = ("source", "target", "depth", "enabled")

# The factory sound: values that differ from the defaults, as stored text.
FACTORY_VALUES = {
    "a_attack": "20.0", "a_decay": "500.0", "a_release": "1200.0",
    "a_sustain": "65.0", "archive_clip": "2.0", "archive_level": "60.00000381469727",
    "archive_mode": "1.0", "b_release": "1256.075561523438", "b_sustain": "30.00000190734863",
    "chamber_decay": "1.38618540763855", "chamber_mix": "22.03125", "chamber_size": "47.03125",
    "core_drift": "50.15624618530273", "core_fm": "39.640625", "core_shape": "63.671875",
    "core_type": "1.0", "corelevel": "85.0", "corium_coupling": "30.39062690734863",
    "corium_heat": "15.78124809265137", "detector_density": "40.0", "detector_env_decay": "0.0",
    "detector_level": "100.0", "instability": "99.890625", "lfo_rate": "0.3043679893016815",
    "mode": "1.0", "output": "-9.0", "pressure_drive": "88.28125",
    "pressure_feedback": "34.609375", "pressure_fold": "56.25", "random_mode": "1.0",
    "random_rate": "2.918676853179932", "route_1_enabled": "1.0", "route_1_source": "7.0",
    "route_1_target": "11.0", "route_2_enabled": "1.0", "route_2_source": "8.0",
    "route_2_target": "5.0", "route_3_depth": "13.26644134521484", "route_3_enabled": "1.0",
    "route_3_source": "5.0", "route_3_target": "14.0", "route_4_depth": "-11.48464202880859",
    "route_4_enabled": "1.0", "route_4_source": "5.0", "route_4_target": "8.0",
    "route_5_depth": "4.999992370605469", "route_5_enabled": "1.0", "route_5_source": "6.0",
    "route_5_target": "9.0", "structure_damp": "54.609375", "structure_decay": "5.787501811981201",
    "structure_material": "78.671875", "structure_tune": "13.5", "structuremix": "63.671875",
    "wave": "1.8984375",
}


def to_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def framework_double_text(value):
    """The text the framework writes for a double property value."""
    if value == 0:
        return "0.0"
    if float(value).is_integer():
        return "%d.0" % int(value)
    magnitude = abs(value)
    if magnitude < 1.0:
        places = 16 if magnitude >= 0.1 else 17 if magnitude >= 0.01 else 18
    elif magnitude < 10.0:
        places = 15
    elif magnitude < 100.0:
        places = 14
    elif magnitude < 1000.0:
        places = 13
    elif magnitude < 10000.0:
        places = 12
    else:
        places = 11
    text = "%.*f" % (places, value)
    text = text.rstrip("0")
    return text + "0" if text.endswith(".") else text


def default_values():
    values = {}
    for parameter_id, default in ROWS + OTHERS:
        values[parameter_id] = framework_double_text(to_float32(default))
    for route in range(1, 17):
        for field in ROUTE_FIELDS:
            values["route_%d_%s" % (route, field)] = "0.0"
    return values


def build_document():
    values = default_values()
    unknown = set(FACTORY_VALUES) - set(values)
    if unknown:
        sys.exit("unknown ids: %s" % sorted(unknown))
    values.update(FACTORY_VALUES)

    children = "".join('<PARAM id="%s" value="%s"/>' % (parameter_id, values[parameter_id])
                       for parameter_id in sorted(values, key=lambda i: i.encode("utf-8")))
    return ('<?xml version="1.0" encoding="UTF-8"?> '
            '<OmbrikState schema="9" uiScale="90">' + children + '</OmbrikState>'), len(values)


def main():
    text, count = build_document()
    data = text.encode("utf-8")
    blob = b"VC2!" + struct.pack("<I", len(data)) + data + b"\0"
    target = Path(__file__).resolve().parent.parent / "resources" / "FactoryVORTALUNE.obrk"
    target.write_bytes(blob)
    print("%s: %d PARAM children, %d bytes" % (target, count, len(blob)))


if __name__ == "__main__":
    main()
