// Draws the program's icon for the desktop's menus in the sizes of the
// hicolor icon theme: a frame of film with a leaf in the middle, held by the
// corner marks of a tracking rectangle. Drawn at each size (not scaled from
// one picture), so the small sizes stay sharp.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iostream>

#include "assets.h"

namespace zv::assets {

namespace {

const QColor kFilm(0x1F, 0x2E, 0x3D);
const QColor kFilmHole(0xE8, 0xEE, 0xF4);
const QColor kSky(0x3C, 0x6E, 0x9E);
const QColor kLeaf(0x5C, 0xB8, 0x5C);
const QColor kLeafVein(0x2E, 0x7D, 0x32);
const QColor kMarks(0xFF, 0xA7, 0x26);

const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The perforation down both sides of the film, left out where it would blur.
void drawFilm(QPainter& p, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(kFilm);
  p.drawRoundedRect(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s), 0.12 * s, 0.12 * s);
  p.setBrush(kSky);
  p.drawRect(QRectF(0.2 * s, 0.12 * s, 0.6 * s, 0.76 * s));
  if (s < 32) return;
  p.setBrush(kFilmHole);
  for (int k = 0; k < 5; ++k) {
    const double y = (0.15 + 0.15 * k) * s;
    p.drawRect(QRectF(0.09 * s, y, 0.06 * s, 0.08 * s));
    p.drawRect(QRectF(0.85 * s, y, 0.06 * s, 0.08 * s));
  }
}

void drawLeaf(QPainter& p, double s) {
  QPainterPath leaf(QPointF(0.5 * s, 0.24 * s));
  leaf.cubicTo(QPointF(0.74 * s, 0.36 * s), QPointF(0.7 * s, 0.62 * s), QPointF(0.5 * s, 0.74 * s));
  leaf.cubicTo(QPointF(0.3 * s, 0.62 * s), QPointF(0.26 * s, 0.36 * s), QPointF(0.5 * s, 0.24 * s));
  p.setPen(Qt::NoPen);
  p.setBrush(kLeaf);
  p.drawPath(leaf);
  p.setPen(QPen(kLeafVein, std::max(1.0, 0.025 * s), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0.5 * s, 0.3 * s), QPointF(0.5 * s, 0.82 * s));
}

// The four corner marks of the rectangle the program follows.
void drawTrackingMarks(QPainter& p, double s) {
  p.setPen(QPen(kMarks, std::max(1.0, 0.045 * s), Qt::SolidLine, Qt::SquareCap));
  const double a = 0.24 * s, b = 0.76 * s, l = 0.12 * s;
  for (const QPointF& c : {QPointF(a, a), QPointF(b, a), QPointF(a, b), QPointF(b, b)}) {
    const double dx = c.x() < s / 2 ? l : -l, dy = c.y() < s / 2 ? l : -l;
    p.drawLine(c, c + QPointF(dx, 0));
    p.drawLine(c, c + QPointF(0, dy));
  }
}

QImage drawIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  drawFilm(p, size);
  drawLeaf(p, size);
  drawTrackingMarks(p, size);
  return icon;
}

}  // namespace

bool writeAppIcons(const std::string& iconDir) {
  bool ok = true;
  for (int size : kIconSizes) {
    const QString dir =
        QString("%1/hicolor/%2x%2/apps").arg(QString::fromStdString(iconDir)).arg(size);
    const QString path = dir + "/zelkova-vovudi.png";
    if (!QDir().mkpath(dir) || !drawIcon(size).save(path, "PNG")) {
      std::cerr << "make_assets: could not write " << path.toStdString() << "\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace zv::assets
