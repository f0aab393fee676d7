#pragma once

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <vector>

// A list of equally sized pictures, as the bar's roll button takes them. Tells its users when it
// changes; its destruction is seen through QObject::destroyed.
class TZorvImageList : public QObject {
    Q_OBJECT
  public:
    explicit TZorvImageList(QSize size, QObject* parent = nullptr) : QObject(parent), fSize(size) {}

    QSize Size() const { return fSize; }
    int Count() const { return static_cast<int>(fImages.size()); }
    const QPixmap& Image(int index) const { return fImages.at(static_cast<std::size_t>(index)); }
    void Add(const QPixmap& image) {
        fImages.push_back(image);
        emit Changed();
    }

  signals:
    void Changed();

  private:
    QSize fSize;
    std::vector<QPixmap> fImages;
};
