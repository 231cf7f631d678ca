/*
 * Paints one panel bitmap from its layout table: a light background with a one-pixel frame, then
 * every slider row from the layout's row geometry, then each control of the table in order, so a
 * later control paints over what lies under it. Raised buttons (light upper half, darker lower
 * half, dark outline) and sunken fields (fill, outline, a darker line under the top edge) are
 * built from pixel fills on the area's inclusive corners. A Canvas carries painter, language and
 * layout to the helpers that need words or rows. Antialiasing is switched on only around triangles
 * and the swap circle, so rectangles stay sharp.
 */
#include "panel_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <iostream>

namespace zv::assets {
namespace {

const QColor kBackground(236, 237, 240);
const QColor kEdge(198, 200, 206);
const QColor kButtonBorder(112, 116, 124);
const QColor kWords(48, 48, 48);
const QColor kTrackWords(92, 96, 104);
constexpr int kSmallestText = 6;

struct Canvas {
  QPainter& p;
  PanelLanguage language;
  const PanelLayout& layout;
};

// Area corners are inclusive, as the frame {0, 0, width - 1, height - 1} in paintPanel shows; an
// area from x0 2 to x1 5 covers four columns.
QRect rect(const PanelArea& a) {
  return QRect(a.x0, a.y0, a.width(), a.height());
}

void fill(QPainter& p, const PanelArea& a, const QColor& c) {
  p.fillRect(rect(a), c);
}

// A one-pixel outline lying on the area's own edge pixels.
void outline(QPainter& p, const PanelArea& a, const QColor& c) {
  fill(p, {a.x0, a.y0, a.x1, a.y0}, c);
  fill(p, {a.x0, a.y1, a.x1, a.y1}, c);
  fill(p, {a.x0, a.y0, a.x0, a.y1}, c);
  fill(p, {a.x1, a.y0, a.x1, a.y1}, c);
}

// The middle row goes to the light half: with y0 0 and y1 17, middle is 8, so rows 0 to 8 are
// light and 9 to 17 darker; the outline then covers the outer ring of both.
void raised(QPainter& p, const PanelArea& a) {
  const int middle = (a.y0 + a.y1) / 2;
  fill(p, {a.x0, a.y0, a.x1, middle}, QColor(252, 252, 253));
  fill(p, {a.x0, middle + 1, a.x1, a.y1}, QColor(226, 228, 233));
  outline(p, a, kButtonBorder);
}

// The darker line sits one pixel inside the outline, under the top edge; only areas wider than
// four pixels get it.
void sunken(QPainter& p, const PanelArea& a, const QColor& inside, const QColor& border) {
  fill(p, a, inside);
  outline(p, a, border);
  if (a.width() > 4) fill(p, {a.x0 + 1, a.y0 + 1, a.x1 - 1, a.y0 + 1}, inside.darker(106));
}

QString words(const Canvas& c, const PanelText& text) {
  return QString::fromStdString(c.language == PanelLanguage::kGerman ? text.de : text.en);
}

QFont fontOfSize(int pixels, bool bold = false) {
  QFont font("DejaVu Sans Condensed");
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Words in an area, vertically centred, shrunk until they fit its width.
void drawWords(QPainter& p, const PanelArea& a, const QString& text, TextAlign align, int pixels,
               const QColor& colour) {
  if (text.isEmpty()) return;
  // Shrinks one pixel at a time, never below kSmallestText: text too wide at 9 and 8 but fitting
  // at 7 is drawn at 7; text too wide even at 6 stops there, is reported below and is still drawn.
  int size = pixels;
  while (size > kSmallestText && QFontMetrics(fontOfSize(size)).horizontalAdvance(text) > a.width())
    --size;
  if (QFontMetrics(fontOfSize(size)).horizontalAdvance(text) > a.width())
    std::cerr << "make_assets: \"" << text.toStdString() << "\" is wider than its place\n";
  const int flag = align == TextAlign::kLeft    ? Qt::AlignLeft
                   : align == TextAlign::kRight ? Qt::AlignRight
                                                : Qt::AlignHCenter;
  p.setFont(fontOfSize(size));
  p.setPen(colour);
  // The text box reaches two pixels above and below the area, which keeps its vertical centre but
  // gives tall glyphs room.
  p.drawText(QRect(a.x0, a.y0 - 2, a.width(), a.height() + 4), flag | Qt::AlignVCenter, text);
}

// Antialiasing is on only for this polygon and switched off again, so the pixel fills drawn
// afterwards stay sharp.
void triangle(QPainter& p, std::initializer_list<QPoint> corners, const QColor& c) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygon(QVector<QPoint>(corners)));
  p.setRenderHint(QPainter::Antialiasing, false);
}

void minusGlyph(QPainter& p, const PanelArea& a) {
  const int cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
  // Seven pixels wide, cx - 3 to cx + 3: for x0 10 and x1 25, cx is 17 and the bar covers columns
  // 14 to 20.
  fill(p, {cx - 3, cy, cx + 3, cy}, kWords);
}

void plusGlyph(QPainter& p, const PanelArea& a) {
  const int cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
  minusGlyph(p, a);
  fill(p, {cx, cy - 3, cx, cy + 3}, kWords);
}

void drawIcon(QPainter& p, const PanelArea& a, ControlIcon icon) {
  const int cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
  switch (icon) {
    case ControlIcon::kWholeFrame:
      sunken(p, {a.x0 + 3, cy - 5, a.x1 - 3, cy + 5}, QColor(150, 190, 235), kWords);
      break;
    case ControlIcon::kDrawnArea:
      outline(p, {a.x0 + 3, cy - 6, a.x1 - 3, cy + 6}, QColor(150, 150, 150));
      sunken(p, {cx - 3, cy - 3, cx + 3, cy + 3}, QColor(150, 190, 235), kWords);
      break;
    case ControlIcon::kSwapColors:
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(kWords);
      p.setBrush(Qt::white);
      p.drawEllipse(QPoint(cx, cy), 6, 6);
      p.setBrush(kWords);
      // Qt measures these angles in sixteenths of a degree counterclockwise from three o'clock, so
      // a start of 90° and a span of 180° fill the circle's left half.
      p.drawPie(QRect(cx - 6, cy - 6, 12, 12), 90 * 16, 180 * 16);
      p.setRenderHint(QPainter::Antialiasing, false);
      break;
    case ControlIcon::kOrderEarlier:
    case ControlIcon::kPageBack:
      triangle(p, {QPoint(cx - 3, cy), QPoint(cx + 3, cy - 4), QPoint(cx + 3, cy + 4)}, kWords);
      break;
    case ControlIcon::kOrderLater:
    case ControlIcon::kPageForward:
      triangle(p, {QPoint(cx + 3, cy), QPoint(cx - 3, cy - 4), QPoint(cx - 3, cy + 4)}, kWords);
      break;
    case ControlIcon::kRangeStart:
      fill(p, {cx - 3, cy - 6, cx - 2, cy + 6}, kWords);
      fill(p, {cx - 3, cy - 6, cx + 3, cy - 5}, kWords);
      fill(p, {cx - 3, cy + 5, cx + 3, cy + 6}, kWords);
      break;
    case ControlIcon::kRangeEnd:
      fill(p, {cx + 2, cy - 6, cx + 3, cy + 6}, kWords);
      fill(p, {cx - 3, cy - 6, cx + 3, cy - 5}, kWords);
      fill(p, {cx - 3, cy + 5, cx + 3, cy + 6}, kWords);
      break;
    case ControlIcon::kNone:
      break;
  }
}

// Faint marks at the quarters of a horizontal track.
void quarterTicks(QPainter& p, const PanelArea& a) {
  // Ticks at a quarter, half and three quarters of the span, two pixels tall inside the bottom
  // border: for x0 0 and x1 100 they fall at 25, 50 and 75.
  for (int q = 1; q < 4; ++q) {
    const int x = a.x0 + (a.x1 - a.x0) * q / 4;
    fill(p, {x, a.y1 - 2, x, a.y1 - 1}, QColor(200, 203, 210));
  }
}

void track(const Canvas& c, const PanelArea& a, const PanelText& label) {
  sunken(c.p, a, QColor(252, 252, 252), QColor(150, 154, 162));
  quarterTicks(c.p, a);
  // The words start six pixels in from the left edge and may run to four pixels before the right
  // one.
  drawWords(c.p, {a.x0 + 6, a.y0, a.x1 - 4, a.y1}, words(c, label), TextAlign::kLeft, 9,
            kTrackWords);
}

void valueWell(QPainter& p, const PanelArea& a) {
  sunken(p, a, QColor(248, 248, 246), QColor(205, 207, 212));
}

// Row i spans kRowHeight pixels from rowTop(i); the row's geometry places track and buttons across
// it, and the value field starts two pixels left of textX and ends at the layout's common
// valueWellRight.
void paintRows(const Canvas& c) {
  for (int i = 0; i < static_cast<int>(c.layout.rows.size()); ++i) {
    const RowGeometry& g = c.layout.geometry(i);
    const int top = rowTop(i);
    const int bottom = top + kRowHeight - 1;
    track(c, {g.trackLeft, top, g.trackRight(), bottom}, c.layout.rows[i].label);
    const PanelArea minus{g.minusLeft, top, g.minusRight, bottom};
    const PanelArea plus{g.plusLeft, top, g.plusRight, bottom};
    raised(c.p, minus);
    minusGlyph(c.p, minus);
    raised(c.p, plus);
    plusGlyph(c.p, plus);
    valueWell(c.p, {g.textX - 2, top, c.layout.valueWellRight, bottom});
  }
}

// Hue across, light to dark downwards, and a grey strip at the right end.
void palette(QPainter& p, const PanelArea& a) {
  // The picture is two pixels smaller each way so it fits inside the outline drawn last. Lightness
  // runs from 255 (white) in the top row to 0 (black) in the bottom, pure hues halfway; hue runs
  // from 0 to just under 359 across all but the last 36 columns, which are grey.
  QImage colours(a.width() - 2, a.height() - 2, QImage::Format_RGB888);
  const int greyStrip = 36;
  const int hueWidth = colours.width() - greyStrip;
  for (int y = 0; y < colours.height(); ++y) {
    const int lightness = 255 - 255 * y / (colours.height() - 1);
    for (int x = 0; x < colours.width(); ++x) {
      const QColor c = x < hueWidth ? QColor::fromHsl(359 * x / hueWidth, 255, lightness)
                                    : QColor(lightness, lightness, lightness);
      colours.setPixelColor(x, y, c);
    }
  }
  p.drawImage(a.x0 + 1, a.y0 + 1, colours);
  outline(p, a, kButtonBorder);
}

// A two-pixel line along the top with five one-pixel ticks under it, at both ends and the
// quarters: for x0 0 and x1 40 at 0, 10, 20, 30 and 40.
void miniScale(QPainter& p, const PanelArea& a) {
  fill(p, {a.x0, a.y0, a.x1, a.y0 + 1}, QColor(96, 100, 108));
  for (int q = 0; q <= 4; ++q) {
    const int x = a.x0 + (a.x1 - a.x0) * q / 4;
    fill(p, {x, a.y0 + 2, x, a.y0 + 2}, QColor(96, 100, 108));
  }
}

void verticalScale(QPainter& p, const PanelArea& a) {
  sunken(p, a, QColor(252, 252, 252), QColor(150, 154, 162));
  // Three faint two-pixel ticks near the left edge at a quarter, half and three quarters of the
  // height.
  for (int q = 1; q < 4; ++q) {
    const int y = a.y0 + (a.y1 - a.y0) * q / 4;
    fill(p, {a.x0 + 2, y, a.x0 + 3, y}, QColor(200, 203, 210));
  }
}

void arrowButton(QPainter& p, const PanelArea& a, bool up) {
  raised(p, a);
  const int cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
  if (up)
    triangle(p, {QPoint(cx, cy - 3), QPoint(cx - 4, cy + 3), QPoint(cx + 4, cy + 3)}, kWords);
  else
    triangle(p, {QPoint(cx, cy + 3), QPoint(cx - 4, cy - 3), QPoint(cx + 4, cy - 3)}, kWords);
}

void button(const Canvas& c, const PanelControl& b) {
  raised(c.p, b.area);
  drawIcon(c.p, b.area, b.icon);
  // A text size of 0 in the table means automatic: 10 pixels for buttons at least 18 tall, 9 below
  // that.
  const int pixels = b.textPixels ? b.textPixels : (b.area.height() >= 18 ? 10 : 9);
  drawWords(c.p, {b.area.x0 + 2, b.area.y0, b.area.x1 - 2, b.area.y1}, words(c, b.text),
            TextAlign::kCentre, pixels, kWords);
}

void paintControl(const Canvas& c, const PanelControl& k) {
  QPainter& p = c.p;
  switch (k.kind) {
    case ControlKind::kButton:
      button(c, k);
      break;
    case ControlKind::kCheckBox:
      sunken(p, k.area, Qt::white, QColor(80, 84, 92));
      break;
    case ControlKind::kMinus:
      raised(p, k.area);
      minusGlyph(p, k.area);
      break;
    case ControlKind::kPlus:
      raised(p, k.area);
      plusGlyph(p, k.area);
      break;
    case ControlKind::kArrowUp:
      arrowButton(p, k.area, true);
      break;
    case ControlKind::kArrowDown:
      arrowButton(p, k.area, false);
      break;
    case ControlKind::kTrack:
      track(c, k.area, k.text);
      break;
    case ControlKind::kMiniScale:
      miniScale(p, k.area);
      break;
    case ControlKind::kVerticalScale:
      verticalScale(p, k.area);
      break;
    case ControlKind::kCaption:
      // Captions take their colour from the table's textRgb and, like buttons, fall back to 10
      // pixels when textPixels is 0.
      drawWords(p, k.area, words(c, k.text), k.align, k.textPixels ? k.textPixels : 10,
                QColor::fromRgb(k.textRgb));
      break;
    case ControlKind::kSwatchArea:
      // The program repaints the plain area grey 180 when a run ends; the
      // pickable swatch is a framed field.
      if (k.id == 0)
        fill(p, k.area, QColor(180, 180, 180));
      else
        sunken(p, k.area, QColor(180, 180, 180), kButtonBorder);
      break;
    case ControlKind::kPalette:
      palette(p, k.area);
      break;
    case ControlKind::kBrushWell:
      sunken(p, k.area, QColor(150, 152, 156), QColor(104, 106, 112));
      break;
    case ControlKind::kStatisticsBar:
      sunken(p, k.area, QColor(247, 247, 247), QColor(196, 198, 204));
      break;
    case ControlKind::kMarkGroove:
      fill(p, k.area, Qt::black);
      break;
    case ControlKind::kValueWell:
      valueWell(p, k.area);
      break;
  }
}

}  // namespace

QImage paintPanel(const PanelLayout& layout, PanelLanguage language) {
  // RGB888 has no alpha channel, so every pixel starts as the background colour; rows are painted
  // before the controls so a control in the table can cover a row.
  QImage image(layout.width, layout.height, QImage::Format_RGB888);
  image.fill(kBackground);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  outline(p, {0, 0, layout.width - 1, layout.height - 1}, kEdge);
  const Canvas canvas{p, language, layout};
  paintRows(canvas);
  for (const PanelControl& control : layout.controls) paintControl(canvas, control);
  p.end();
  return image;
}

}  // namespace zv::assets
