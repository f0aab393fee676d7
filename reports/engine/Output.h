#pragma once

#include <QImage>
#include <QString>

#include "PageModel.h"

class QPainter;
class QPrinter;

// The outputs of a laid-out report. They all draw the page model and nothing else.
namespace report {

// Draws the page into `target` (device coordinates of the painter), scaled to fit its width.
// Screen (the preview), printer and PDF all paint through this.
void DrawPage(QPainter& painter, const Page& page, const QRectF& target);

// The page as an image at `dpi`, white paper.
QImage RenderPage(const Page& page, double dpi);

// Writes the pages as a PDF (page size from the model, fonts embedded, pictures lossless). Writes a
// temporary file and renames it. On failure returns false with a reason in `error` (English, for the
// log; the caller shows its own text) and, when the file itself could not be written, the errno
// that says why in `writeError` (0 otherwise), for the caller's text.
bool WritePdf(const Document& document, const QString& path, QString* error = nullptr, int* writeError = nullptr);
QByteArray PdfBytes(const Document& document);

// Prints every page on a printer the caller has set up.
bool PrintDocument(const Document& document, QPrinter& printer, QString* error = nullptr);

// Writes the pages as RTF: one section per page with the page's size, each text line a paragraph
// at its place (space before it, exact line height, tab stops at its runs), pictures as PNG, and
// the rules and frames as drawing objects placed on the page (the paragraphs keep their places, so
// the drawn lines still meet the text). The document declares its language. Every text written is
// escaped; non-ASCII characters as \uN.
QByteArray RtfBytes(const Document& document);
bool WriteRtf(const Document& document, const QString& path, QString* error = nullptr, int* writeError = nullptr);

}  // namespace report
