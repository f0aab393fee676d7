"""The include-direction check on small trees: each case one including file among a few headers."""

import importlib.util
import os
import tempfile
import unittest

_SCRIPT = os.path.join(os.path.dirname(__file__), "..", "check_include_directions.py")
_spec = importlib.util.spec_from_file_location("check_include_directions", _SCRIPT)
check = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check)

# Headers every case's tree holds besides the including file.
HEADERS = ["panels/Metafile.h", "panels/Shared.h", "contracts/Shared.h", "contracts/Grafik.h",
           "app/calcui/CalcRunner.h", "app/MainWindow.h", "cad/kernel/geometry/VectorMath.h",
           "cad/scene/SceneViewer.h", "cad/drawing/document/CADDocument.h", "cad/view/CADView.h"]

# (name, including file, its include line, upward?)
CASES = [
    ("cad view names a panels header by path", "cad/view/CADPictures.h", '#include "../../panels/Metafile.h"', True),
    ("cad finds a header that only panels holds", "cad/view/CADPictures.h", '#include "Metafile.h"', True),
    ("cad names a panels header from the root", "cad/view/CADPictures.h", '#include "panels/Metafile.h"', True),
    ("cad finds a contracts header", "cad/view/CADPictures.h", '#include "Grafik.h"', False),
    ("a name that contracts holds too may be found below", "cad/view/CADPictures.h", '#include "Shared.h"', False),
    ("contracts reaches up into panels", "contracts/Grafik.cpp", '#include "Metafile.h"', True),
    ("panels use the contracts", "panels/CustomEingabe.h", '#include "Grafik.h"', False),
    ("a cad test may reach the panels", "cad/view/tests/PictureTest.cpp", '#include "Metafile.h"', False),
    ("a system header is no project header", "cad/view/CADPictures.h", "#include <Metafile.h>", False),
    ("a folder includes its own header below a forbidden parent", "app/calcui/CalcRunner.cpp",
     '#include "CalcRunner.h"', False),
    ("a folder reaches its forbidden parent", "app/calcui/CalcRunner.cpp", '#include "MainWindow.h"', True),
    ("an unknown header is left to the compiler", "cad/view/CADPictures.h", '#include "Nowhere.h"', False),
    ("the cad kernel reaches the scene", "cad/kernel/geometry/Nurbs.h", '#include "SceneViewer.h"', True),
    ("the cad scene uses the kernel", "cad/scene/Camera.h", '#include "VectorMath.h"', False),
    ("the cad scene reaches the drawing", "cad/scene/Camera.h", '#include "CADDocument.h"', True),
    ("the cad drawing reaches the view", "cad/drawing/entities/CADLine.h", '#include "CADView.h"', True),
    ("the cad view uses the drawing", "cad/view/CADFang.h", '#include "CADDocument.h"', False),
    ("a calculation uses the cad kernel", "calc/bracket/Bracket.h", '#include "VectorMath.h"', False),
    ("a calculation reaches the cad scene", "calc/bracket/Bracket.h", '#include "SceneViewer.h"', True),
]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class IncludeDirectionsTest(unittest.TestCase):
    def test_cases(self):
        for name, including, line, upward in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for header in HEADERS:
                    write(root, header, "#pragma once\n")
                write(root, including, "#pragma once\n" + line + "\n")
                found = check.violations(root)
                self.assertEqual(bool(found), upward, found)
                if upward:
                    self.assertTrue(found[0].startswith(including + ":2: "), found)

    def test_exit_codes(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "contracts/Grafik.h", "#pragma once\n")
            write(root, "cad/view/CADPictures.h", '#include "../../contracts/Grafik.h"\n')
            self.assertEqual(check.main(["check", root]), 0)
            write(root, "panels/Metafile.h", "#pragma once\n")
            write(root, "cad/view/CADPictures.h", '#include "../../panels/Metafile.h"\n')
            self.assertEqual(check.main(["check", root]), 1)
            self.assertEqual(check.main(["check", os.path.join(root, "missing")]), 2)


if __name__ == "__main__":
    unittest.main()
