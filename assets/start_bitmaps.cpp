// Draws the start bitmaps zelk1.bmp (English) and dzelk1.bmp (German) from
// the start layout table: every control stands exactly on its hit area, and
// the check boxes on the boxes where the start screen paints its crosses.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <iostream>

#include "assets.h"
#include "panels/start_layout.h"

namespace zv::assets {
// Hand-aligned tables.
// clang-format off

namespace {

// No pure black and no pure red or yellow anywhere: those belong to the
// crosses and frames the start screen paints over the bitmap.
const QColor kCanvas(0xEE, 0xF1, 0xF5);
const QColor kPanel(0xFF, 0xFF, 0xFF);
const QColor kPanelBorder(0xC8, 0xD0, 0xDA);
const QColor kText(0x1E, 0x2A, 0x36);
const QColor kHint(0x5B, 0x68, 0x75);
const QColor kTitle(0x1F, 0x4E, 0x79);
const QColor kBoxBorder(0x4A, 0x56, 0x63);
const QColor kGroupFill(0xDC, 0xE8, 0xF5);
const QColor kGroupBorder(0x8F, 0xA9, 0xC6);
const QColor kOverlayFill(0xFF, 0xF4, 0xCC);
const QColor kOverlayBorder(0xC9, 0xA9, 0x3A);
const QColor kStartFill(0x2E, 0x8B, 0x57);
const QColor kStartBorder(0x1F, 0x6B, 0x41);

const char* const kSans = "DejaVu Sans";
const char* const kCondensed = "DejaVu Sans Condensed";

// The table's x1, y1 is the top-left corner; width and height come from StartRect itself.
QRect qrect(const StartRect& r) { return QRect(r.x1, r.y1, r.width(), r.height()); }

// Language 1 is German; any other value gives English.
QString words(const StartArea& a, int language) {
  return QString::fromUtf8(language == 1 ? a.de : a.en);
}

// The largest font up to maxPx in which the text fits the rectangle.
QFont fittedFont(const QString& text, const QRect& r, int maxPx, bool bold, const char* family,
                 int flags) {
  QFont font(family);
  font.setBold(bold);
  for (int px = maxPx; px > 6; --px) {
    font.setPixelSize(px);
    const QRect need = QFontMetrics(font).boundingRect(r, flags, text);
    if (need.width() <= r.width() && need.height() <= r.height()) break;
  }
  return font;
}

void drawFitted(QPainter& p, const QRect& r, const QString& text, int maxPx, bool bold,
                const QColor& colour, int flags = Qt::AlignCenter,
                const char* family = kCondensed) {
  p.setFont(fittedFont(text, r, maxPx, bold, family, flags));
  p.setPen(colour);
  p.drawText(r, flags, text);
}

// A one-pixel outline on the outermost pixels of the rectangle.
void outline(QPainter& p, const QRect& r, const QColor& colour) {
  p.fillRect(r.x(), r.y(), r.width(), 1, colour);
  p.fillRect(r.x(), r.bottom(), r.width(), 1, colour);
  p.fillRect(r.x(), r.y(), 1, r.height(), colour);
  p.fillRect(r.right(), r.y(), 1, r.height(), colour);
}

void roundedCard(QPainter& p, const QRect& r, const QColor& fill, const QColor& border,
                 double radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  // The half-pixel inset puts the one-pixel antialiased pen on the centres of the outermost pixels
  // instead of spreading it over two rows.
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.restore();
}

void raisedButton(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom,
                  const QColor& border) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(border, 1));
  p.setBrush(g);
  // Same half-pixel inset as roundedCard; the corner radius is fixed at 4.
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  p.restore();
}

// A title line and a smaller hint line below it, centred in the rectangle.
void titleAndHint(QPainter& p, const QRect& r, const QString& text, int titlePx, int hintPx,
                  const QColor& titleColor, const QColor& hintColor) {
  const int split = text.indexOf('\n');
  // Without a line break the whole text is one bold line.
  if (split < 0) return drawFitted(p, r.adjusted(2, 1, -2, -1), text, titlePx, true, titleColor);
  const QRect inner = r.adjusted(3, 2, -3, -2);
  // The title gets 11/20 of the inner height: 40 pixels give a 22-pixel title band and an 18-pixel
  // hint band. The title sits on the bottom of its band and the hint at the top of its own, so the
  // two meet at the split; the hint may wrap.
  const int titleHeight = inner.height() * 11 / 20;
  const QRect top(inner.x(), inner.y(), inner.width(), titleHeight);
  const QRect bottom(inner.x(), inner.y() + titleHeight, inner.width(), inner.height() - titleHeight);
  drawFitted(p, top, text.left(split), titlePx, true, titleColor,
             Qt::AlignHCenter | Qt::AlignBottom);
  drawFitted(p, bottom, text.mid(split + 1), hintPx, false, hintColor,
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

void drawGroup(QPainter& p, const StartArea& a, int language) {
  const QRect r = qrect(a.hit);
  roundedCard(p, r, kGroupFill, kGroupBorder, 3);
  // Areas under 60 wide or 30 tall get their words as one fitted bold text up to 10 pixels,
  // without the title and hint split.
  const bool small = a.hit.width() < 60 || a.hit.height() < 30;
  if (small)
    drawFitted(p, r.adjusted(1, 1, -1, -1), words(a, language), 10, true, kText);
  else
    titleAndHint(p, r, words(a, language), 13, 10, kText, kHint);
}

// A small framed picture above the word: an image laid over the object.
void drawOverlay(QPainter& p, const StartArea& a, int language) {
  const QRect r = qrect(a.hit);
  roundedCard(p, r, kOverlayFill, kOverlayBorder, 3);
  // A 17 by 12 picture starting eight pixels left of the centre and five below the top; a hill and
  // a sun are drawn into it, and the words fill the space below.
  const QRect icon(r.center().x() - 8, r.y() + 5, 17, 12);
  p.fillRect(icon, QColor(0x9C, 0xC9, 0xEB));
  outline(p, icon, kOverlayBorder.darker(130));
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x4E, 0x8F, 0x4A));
  const QPointF hill[3] = {QPointF(icon.left() + 1, icon.bottom()), QPointF(icon.left() + 7, icon.top() + 4),
                           QPointF(icon.right() - 1, icon.bottom())};
  p.drawPolygon(hill, 3);
  p.setBrush(QColor(0xF2, 0xC1, 0x4E));
  p.drawEllipse(QPointF(icon.right() - 4, icon.top() + 3.5), 2, 2);
  p.restore();
  // The word box starts two pixels under the picture; its last row is two rows above the card's
  // bottom pixel.
  const QRect wordRect(r.x() + 1, icon.bottom() + 2, r.width() - 2, r.bottom() - icon.bottom() - 3);
  drawFitted(p, wordRect, words(a, language), 10, true, kText);
}

void drawNarrow(QPainter& p, const StartArea& a, int language) {
  const QRect r = qrect(a.hit);
  roundedCard(p, r, kGroupFill, kGroupBorder, 3);
  p.save();
  // The origin moves to the card's centre and the drawing turns 90° counterclockwise, so the words
  // read upwards; the turned box swaps width and height, one pixel inside the card.
  p.translate(r.center().x() + 1, r.center().y() + 1);
  p.rotate(-90);
  const QRect turned(-r.height() / 2 + 1, -r.width() / 2 + 1, r.height() - 2, r.width() - 2);
  drawFitted(p, turned, words(a, language), 10, true, kText);
  p.restore();
}

// A swatch of what the empty edges of the stabilized video show.
void drawSwatch(QPainter& p, const QRect& s, int background) {
  // 0 is near black, 1 white, 2 or more a sky-to-grass gradient.
  if (background == 0) p.fillRect(s, QColor(0x12, 0x12, 0x12));
  if (background == 1) p.fillRect(s, QColor(0xFF, 0xFF, 0xFF));
  if (background >= 2) {
    QLinearGradient sky(s.topLeft(), s.bottomLeft());
    sky.setColorAt(0, QColor(0x8E, 0xC5, 0xEA));
    sky.setColorAt(1, QColor(0x6C, 0xA3, 0x5E));
    p.fillRect(s, sky);
  }
  // The picture sits six pixels in from the sides and five from top and bottom; for 3 the side
  // strips are painted after it in a darker shade of its colour, then the frame goes over all.
  const QRect picture = s.adjusted(6, 5, -6, -5);
  p.fillRect(picture, QColor(0xE7, 0xB4, 0x6A));
  outline(p, picture, QColor(0x7A, 0x55, 0x20));
  if (background == 3) {
    p.fillRect(s.x(), s.y(), 6, s.height(), QColor(0xD2, 0x9F, 0x58));
    p.fillRect(s.right() - 5, s.y(), 6, s.height(), QColor(0xD2, 0x9F, 0x58));
  }
  outline(p, s, kBoxBorder);
}

void drawBackground(QPainter& p, const StartArea& a, int language) {
  const QRect r = qrect(a.hit);
  roundedCard(p, r, QColor(0xF5, 0xF7, 0xFA), QColor(0xAA, 0xB5, 0xC1), 3);
  // The row number picks the swatch: row 51 gives 0, 52 gives 1, 53 gives 2 and 54 gives 3.
  const int background = a.row - 51;
  // The swatch is 42 pixels wide, five from the card's left and four from top and bottom; the
  // words take the rest, five pixels right of it.
  const QRect swatch(r.x() + 5, r.y() + 4, 42, r.height() - 8);
  drawSwatch(p, swatch, background);
  const QRect text(swatch.right() + 5, r.y(), r.right() - swatch.right() - 7, r.height());
  titleAndHint(p, text, words(a, language), 12, 10, kText, kHint);
}

// The reminder mark: a bookmark ribbon.
void drawPicture(QPainter& p, const StartArea& a) {
  const QRect r = qrect(a.hit);
  roundedCard(p, r, QColor(0xFB, 0xF1, 0xE6), QColor(0xC9, 0xA0, 0x7A), 3);
  QPainterPath ribbon;
  // The half pixel puts the 16-pixel-wide ribbon's axis on a pixel centre; its notch rises seven
  // pixels above the tails.
  const double cx = r.center().x() + 0.5;
  ribbon.moveTo(cx - 8, r.y() + 7);
  ribbon.lineTo(cx + 8, r.y() + 7);
  ribbon.lineTo(cx + 8, r.bottom() - 6);
  ribbon.lineTo(cx, r.bottom() - 13);
  ribbon.lineTo(cx - 8, r.bottom() - 6);
  ribbon.closeSubpath();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(0x8E, 0x2A, 0x1F), 1));
  p.setBrush(QColor(0xC0, 0x39, 0x2B));
  p.drawPath(ribbon);
  p.restore();
}

void drawStart(QPainter& p, const StartArea& a, int language) {
  const QRect r = qrect(a.hit);
  raisedButton(p, r, kStartFill.lighter(125), kStartFill, kStartBorder);
  // The title may reach 22 pixels; both lines are light on the green gradient.
  titleAndHint(p, r, words(a, language), 22, 10, QColor(0xFF, 0xFF, 0xFF),
               QColor(0xE4, 0xF5, 0xEA));
}

void drawLabel(QPainter& p, const StartArea& a, int language, int maxPx) {
  const QRect r = qrect(a.label);
  drawFitted(p, r, words(a, language), maxPx, false, kText, Qt::AlignLeft | Qt::AlignVCenter);
}

void drawArea(QPainter& p, const StartArea& a, int language) {
  const QRect hit = qrect(a.hit);
  switch (a.draw) {
    case StartDraw::kNone: return;
    // A check area draws only its label, 10 pixels at most when its hit area is under 10 tall,
    // else 12; the box itself comes from the cross table in drawCheckBox.
    case StartDraw::kCheck: return drawLabel(p, a, language, a.hit.height() < 10 ? 10 : 12);
    case StartDraw::kButton:
      raisedButton(p, hit, QColor(0xFB, 0xFC, 0xFD), QColor(0xD9, 0xE0, 0xE8), QColor(0x8C, 0x99, 0xA6));
      return drawFitted(p, hit.adjusted(2, 1, -2, -1), words(a, language), 11, true, kText);
    case StartDraw::kHelp:
      raisedButton(p, hit, QColor(0xF1, 0xF6, 0xFC), QColor(0xCF, 0xDF, 0xF0), QColor(0x7F, 0x9B, 0xBA));
      return drawFitted(p, hit.adjusted(1, 1, -1, -1), words(a, language), 10, false, kText);
    case StartDraw::kGroup: return drawGroup(p, a, language);
    case StartDraw::kOverlay: return drawOverlay(p, a, language);
    case StartDraw::kNarrow: return drawNarrow(p, a, language);
    case StartDraw::kBackground: return drawBackground(p, a, language);
    case StartDraw::kPicture:
      drawPicture(p, a);
      // The ribbon goes into the hit area and the words into the separate label rectangle.
      return drawFitted(p, qrect(a.label), words(a, language), 11, true, kText);
    case StartDraw::kStart: return drawStart(p, a, language);
    case StartDraw::kZoomSquare:
      // A white square with the box frame, and its label in the hint colour up to 9 pixels.
      p.fillRect(hit, kPanel);
      outline(p, hit, kBoxBorder);
      return drawFitted(p, qrect(a.label), words(a, language), 9, false, kHint);
  }
}

void drawText(QPainter& p, const StartText& t, int language) {
  const QString text = QString::fromUtf8(language == 1 ? t.de : t.en);
  const QRect r = qrect(t.where);
  const int left = Qt::AlignLeft | Qt::AlignVCenter;
  switch (t.style) {
    case StartTextStyle::kTitle: return drawFitted(p, r, text, 22, true, kTitle, left, kSans);
    case StartTextStyle::kTagline:
      // The size is fitted for the upright face and italic is set afterwards.
      p.setFont([&] { QFont f = fittedFont(text, r, 12, false, kSans, left); f.setItalic(true); return f; }());
      p.setPen(kHint);
      return p.drawText(r, left, text);
    case StartTextStyle::kHeading: return drawFitted(p, r, text, 12, true, kTitle, left);
    case StartTextStyle::kBody:
      // Body text wraps from the top left; small text wraps but is centred vertically.
      return drawFitted(p, r, text, 12, false, kText, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    case StartTextStyle::kSmall:
      return drawFitted(p, r, text, 10, false, kHint, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
  }
}

void drawCheckBox(QPainter& p, const StartRect& box) {
  p.fillRect(qrect(box), kPanel);
  outline(p, qrect(box), kBoxBorder);
}

QImage drawStartBitmap(int language) {
  // Painted in table order, so later layers cover earlier ones: panels, texts, areas, and the
  // check boxes last, where nothing paints over them. The painter ends before the 32-bit image is
  // converted to RGB888.
  QImage image(kStartBitmapWidth, kStartBitmapHeight, QImage::Format_RGB32);
  image.fill(kCanvas);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const StartRect& panel : startPanels()) roundedCard(p, qrect(panel), kPanel, kPanelBorder, 6);
  for (const StartText& t : startTexts()) drawText(p, t, language);
  for (const StartArea& a : startAreas()) drawArea(p, a, language);
  for (const StartCross& c : startCrosses()) drawCheckBox(p, c.box);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

bool writeStartBitmaps(const std::string& dataDir) {
  bool ok = true;
  // Language 0 writes the English bitmap, 1 the German; a failure of one still lets the other be
  // written.
  for (int language : {0, 1}) {
    const std::string name = language == 1 ? kStartBitmapGerman : kStartBitmapEnglish;
    const std::string path = dataDir + "/" + name;
    if (!drawStartBitmap(language).save(QString::fromStdString(path), "BMP")) {
      std::cerr << "make_assets: could not write " << path << "\n";
      ok = false;
    }
  }
  return ok;
}

// clang-format on
}  // namespace zv::assets
