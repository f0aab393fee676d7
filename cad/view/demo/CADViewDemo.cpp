// Shows a drawing filled through the entity factory in the host form, for a person to try the
// view by hand: zoom buttons, scroll bars, window zoom, pan and rotate; a click picks a
// construction (Ctrl toggles), and with "snap" on the command line the object snap marks line
// ends and middles while the mouse rests.
//   build/bin/cad_view_demo [snap]

#include <QApplication>
#include <cmath>
#include <cstring>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "CADMainForm.h"
#include "CADView.h"
#include "UniCADObject.h"

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TCADMainForm form;
    form.ChangeToVektoria(true, 511);
    TCAD_Document& doc = *form.Document();
    TUniversalCADObject* group = doc.CurrentGroup();
    // A channel outline, its anchors and a diagonal, each a construction of its own.
    auto construction = [&](const char* name) {
        TUniversalCADObject* n = group->ChildList()->NewConstruction(name);
        n->PrepareEntityList();
        return n;
    };
    auto line = [&](TUniversalCADObject* n, TPoint3D a, TPoint3D b, int16_t colour) {
        auto* l = static_cast<TLine_*>(
            n->Entities()->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *n->Entities())));
        l->SetP1(a);
        l->SetP2(b);
        l->SetColIndex(colour);
    };
    TUniversalCADObject* channel = construction("Channel");
    line(channel, {0, 0, 0}, {300, 0, 0}, 5);
    line(channel, {300, 0, 0}, {300, 30, 0}, 5);
    line(channel, {300, 30, 0}, {0, 30, 0}, 5);
    line(channel, {0, 30, 0}, {0, 0, 0}, 5);
    for (int i = 0; i < 3; ++i) {
        TUniversalCADObject* anchor = construction(("Anchor " + std::to_string(i + 1)).c_str());
        const double x = 50 + 100 * i;
        line(anchor, {x, 0, 0}, {x, -120, 0}, 1);
        line(anchor, {x - 15, -120, 0}, {x + 15, -120, 0}, 1);
    }
    line(construction("Diagonal"), {0, -120, 0}, {300, 30, 0}, 3);
    doc.InvalidateDrawingLimits();
    form.Fang()->SetSearchType(TCADSearch_Type::ftObject);
    if (argc > 1 && std::strcmp(argv[1], "snap") == 0) {
        doc.Globals().OSMode = 1 | 2 | 128;
        form.Fang()->DrawStart();
    }
    form.resize(900, 600);
    form.show();
    form.View()->Zoom_Alles();
    return app.exec();
}
