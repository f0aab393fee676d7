"""Reads a DXF file with ezdxf and prints what the reader sees as one JSON object.

Usage: /usr/bin/python3 read_dxf.py FILE.dxf

The CAD export tests compare this with what they asked to be drawn: an independent reader, so a
file that only our own code can read fails. Exit code 0 when the file was read (audit findings
are part of the output), 1 when ezdxf refused it.
"""

import json
import sys

import ezdxf


def vec(v):
    return [float(v[0]), float(v[1]), float(v[2])]


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # the reader's refusal is the finding
        print(json.dumps({"refused": str(e)}))
        return 1
    auditor = doc.audit()
    out = {
        "acadver": doc.header.get("$ACADVER"),
        "dxfversion": doc.dxfversion,
        "encoding": doc.encoding,
        "audit_errors": [str(e.message) for e in auditor.errors],
        "audit_fixes": [str(f.message) for f in auditor.fixes],
        "layers": {layer.dxf.name: layer.dxf.color for layer in doc.layers},
        "lwpolylines": [],
        "meshes": [],
        "mtexts": [],
        "others": [],
    }
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LWPOLYLINE":
            out["lwpolylines"].append({
                "layer": e.dxf.layer,
                "count": len(e),
                "closed": bool(e.closed),
                "thickness": e.dxf.thickness,
                "elevation": e.dxf.elevation,
                "normal": vec(e.dxf.extrusion),
                "points": [[p[0], p[1], p[4]] for p in e.get_points("xyseb")],
                "wcs": [vec(p) for p in e.vertices_in_wcs()],
            })
        elif kind == "POLYLINE" and e.is_poly_face_mesh is False and e.is_polygon_mesh:
            out["meshes"].append({
                "layer": e.dxf.layer,
                "m": e.dxf.m_count,
                "n": e.dxf.n_count,
                "vertices": [vec(v.dxf.location) for v in e.vertices],
            })
        elif kind == "MTEXT":
            out["mtexts"].append({
                "layer": e.dxf.layer,
                "text": e.plain_text(),
                "attachment": e.dxf.attachment_point,
                "insert": vec(e.dxf.insert),
                "height": e.dxf.char_height,
                "width": e.dxf.get("width", 0.0),
                "flow": e.dxf.get("flow_direction", 1),
                "normal": vec(e.dxf.extrusion),
                "direction": vec(e.dxf.text_direction) if e.dxf.hasattr("text_direction") else None,
            })
        else:
            out["others"].append(kind)
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
