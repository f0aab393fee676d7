#pragma once
// The material library of the drawings: the surfaces the view builders name by texture
// ("Beton", "Steel", "LastPfeilZug", ...), with their colours and the texture pictures, which are
// drawn here at start-up rather than loaded from files.

#include <QImage>
#include <QString>
#include <vector>

class TGLMaterialLibrary;

// The names of the library's materials, in the order they are made.
const std::vector<QString>& GrafikMaterialNames();

// Empties the library and fills it with the drawing's materials.
void BuildGrafikMaterials(TGLMaterialLibrary& library);

// The texture pictures (square, opaque): concrete, reinforcement, thread, nut, plate, washer.
QImage ConcreteTexture();
QImage ReinforcementTexture();
QImage ThreadTexture();
QImage NutTexture();
QImage PlateTexture();
QImage WasherTexture();
