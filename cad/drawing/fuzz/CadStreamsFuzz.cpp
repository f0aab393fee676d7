// libFuzzer entry: the CAD record readers (point list, vertex list, dense matrix, XML vertex
// list, dimension-style table, XML entity list) must answer any byte string with a result or their documented error, never a crash, an
// out-of-bounds access or an allocation the input does not justify.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADXml.h"
#include "DoubleMatrix.h"
#include "MemoryStream.h"
#include "Point3DList.h"
#include "VertexList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    {
        TMemoryStream stream(bytes);
        TPoint3DList points;
        points.LoadFromSream(stream);
    }
    {
        TMemoryStream stream(bytes);
        TVertexList vertices;
        if (vertices.LoadFrom_MemoryStream(stream)) {
            TMemoryStream again;
            vertices.SaveTo_MemoryStream(again);
        }
    }
    {
        TMemoryStream stream(bytes);
        TMatrix matrix;
        try {
            matrix.LoadFromStream(stream);
        } catch (const EMatrixError&) {
        }
    }
    {
        pugi::xml_document doc;
        if (doc.load_buffer(data, size)) {
            TVertexList vertices;
            CADUtilities::VertexListFromXML(vertices, doc.document_element());
            TFaceList faces;
            CADUtilities::FaceListFromXML(doc.document_element(), faces);
            TCAD_Document cad;
            cad.New(true);
            TCAD_EntityList list(&cad, TEntityListType::eltStandard);
            list.LoadFromXML(doc.document_element());
        }
    }
    {
        // A damaged table must fail the load and leave the standard style, never a partial one.
        TMemoryStream stream(bytes);
        TCAD_Document doc;
        doc.New(true);
        if (!doc.DimStyles().LoadFrom_MemoryStream(stream)) {
            if (doc.DimStyles().Count() != 1 || doc.CurrentDimStyle() != doc.DimStyles().Item(0)) __builtin_trap();
        } else {
            TMemoryStream again;
            doc.DimStyles().SaveTo_MemoryStream(again);
        }
    }
    return 0;
}
