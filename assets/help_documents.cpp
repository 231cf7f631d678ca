// Renders the help texts (Markdown under help/en and help/de) to the PDF
// documents that the eight guide buttons of the start screen open. The names
// come from the start screen's own table, so a button never opens a document
// that was not written; the German documents carry the prefix d, like every
// other German data file.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <iostream>
#include <numeric>

#include "assets.h"
#include "panels/start_layout.h"

namespace zv::assets {
namespace {

struct HelpLanguage {
  const char* folder;
  const char* prefix;
};
const HelpLanguage kLanguages[] = {{"en", ""}, {"de", "d"}};

const QColor kHeadingColor(18, 78, 102);
const QColor kRuleColor(150, 170, 180);
const QColor kCodeColor(90, 40, 20);
const QColor kHeaderShade(228, 238, 242);
constexpr int kResolution = 300;  // dots per inch of the PDF writer

// Page geometry is drawn in the writer's pixels; the text layout measures
// margins, padding and borders in screen pixels of 96 per inch and scales
// them to the writer itself.
double devicePixels(double millimetres) {
  return millimetres * kResolution / 25.4;
}
double layoutUnits(double millimetres) {
  return millimetres * 96 / 25.4;
}

// A page in device pixels: the body between a running head and a page number.
struct PageGeometry {
  double width = 0;
  double headHeight = 0;
  double bodyHeight = 0;
  double footHeight = 0;
};

bool readUtf8(const QString& path, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  text = QString::fromUtf8(file.readAll());
  return !text.trimmed().isEmpty();
}

// The document's title is its first level-one heading.
QString titleOf(const QString& markdown) {
  for (const QString& line : markdown.split('\n')) {
    if (line.startsWith("# ")) return line.mid(2).trimmed();
  }
  return "Zelkova Vovudi";
}

QFont bodyFont(double points) {
  QFont font("DejaVu Sans");
  font.setPointSizeF(points);
  return font;
}

// Headings get the accent colour and air above them.
void styleBlocks(QTextDocument& doc) {
  QTextCursor cursor(&doc);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 0) continue;
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat chars;
    chars.setForeground(kHeadingColor);
    cursor.mergeCharFormat(chars);
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(layoutUnits(level == 1 ? 0 : 5));
    format.setBottomMargin(layoutUnits(level == 1 ? 3 : 1.5));
    cursor.setBlockFormat(format);
  }
}

// Columns get room by the length of their longest cell, so that a column of
// short names does not take as much of the page as a column of sentences.
QVector<QTextLength> columnWidths(const QTextTable& table) {
  QVector<double> weights(table.columns(), 0);
  for (int row = 0; row < table.rows(); ++row) {
    for (int column = 0; column < table.columns(); ++column) {
      const QTextTableCell cell = table.cellAt(row, column);
      QTextCursor text = cell.firstCursorPosition();
      text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      weights[column] =
          std::max(weights[column], std::clamp<double>(text.selectedText().size(), 11, 60));
    }
  }
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  QVector<QTextLength> widths;
  for (double weight : weights)
    widths.append(QTextLength(QTextLength::PercentageLength, 100 * weight / sum));
  return widths;
}

// The Markdown reader gives code spans the system's fixed font at its own
// size; a smaller monospaced face fits them into the running text.
void styleCode(QTextDocument& doc) {
  QTextCharFormat code;
  code.setFontFamily("DejaVu Sans Mono");
  code.setFontPointSize(9);
  code.setForeground(kCodeColor);
  QVector<QPair<int, int>> spans;  // collected first: merging splits fragments
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().hasProperty(QTextFormat::FontFixedPitch))
        spans.append({fragment.position(), fragment.position() + fragment.length()});
    }
  }
  QTextCursor cursor(&doc);
  for (const auto& [begin, end] : spans) {
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(code);
  }
}

void shadeHeaderRow(QTextTable& table) {
  for (int column = 0; column < table.columns(); ++column) {
    QTextTableCell cell = table.cellAt(0, column);
    QTextCharFormat format = cell.format();
    format.setBackground(kHeaderShade);
    cell.setFormat(format);
  }
}

// Tables get padding, a light grid and a shaded header row, which the
// Markdown reader leaves out.
void styleTables(QTextDocument& doc) {
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat format = table->format();
    format.setBorder(1);  // one screen pixel: thinner ones are not drawn
    format.setBorderBrush(kRuleColor);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(layoutUnits(1.2));
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(columnWidths(*table));
    table->setFormat(format);
    shadeHeaderRow(*table);
  }
}

void layOut(QTextDocument& doc, QPdfWriter& pdf, const PageGeometry& page) {
  doc.setDefaultFont(bodyFont(10));
  doc.documentLayout()->setPaintDevice(&pdf);
  QTextFrameFormat root = doc.rootFrame()->frameFormat();
  root.setMargin(0);
  doc.rootFrame()->setFrameFormat(root);
  doc.setPageSize(QSizeF(page.width, page.bodyHeight));
}

void drawHead(QPainter& painter, const PageGeometry& page, const QString& title) {
  painter.setFont(bodyFont(8));
  painter.setPen(kHeadingColor);
  const QRectF line(0, 0, page.width, page.headHeight * 0.6);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, title);
  painter.drawText(line, Qt::AlignRight | Qt::AlignBottom, "Zelkova Vovudi");
  painter.setPen(QPen(kRuleColor, 2));
  painter.drawLine(QPointF(0, page.headHeight * 0.7), QPointF(page.width, page.headHeight * 0.7));
}

void drawFoot(QPainter& painter, const PageGeometry& page, int number, int count) {
  painter.setFont(bodyFont(8));
  painter.setPen(Qt::darkGray);
  const double top = page.headHeight + page.bodyHeight;
  painter.drawText(QRectF(0, top, page.width, page.footHeight), Qt::AlignHCenter | Qt::AlignBottom,
                   QString("%1 / %2").arg(number).arg(count));
}

void drawBody(QPainter& painter, QTextDocument& doc, const PageGeometry& page, int index) {
  painter.save();
  const double offset = index * page.bodyHeight;
  painter.translate(0, page.headHeight - offset);
  doc.drawContents(&painter, QRectF(0, offset, page.width, page.bodyHeight));
  painter.restore();
}

PageGeometry geometryOf(const QPdfWriter& pdf) {
  PageGeometry page;
  page.width = pdf.width();
  page.headHeight = devicePixels(12);
  page.footHeight = devicePixels(10);
  page.bodyHeight = pdf.height() - page.headHeight - page.footHeight;
  return page;
}

bool renderPdf(const QString& markdown, const QString& pdfPath) {
  QPdfWriter pdf(pdfPath);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(20, 14, 20, 12), QPageLayout::Millimeter);
  pdf.setResolution(kResolution);
  pdf.setTitle(titleOf(markdown));
  pdf.setCreator("Zelkova Vovudi");
  const PageGeometry page = geometryOf(pdf);
  QTextDocument doc;
  doc.setMarkdown(markdown);
  styleBlocks(doc);
  styleTables(doc);
  styleCode(doc);
  layOut(doc, pdf, page);
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const int count = doc.pageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0) pdf.newPage();
    drawHead(painter, page, pdf.title());
    drawBody(painter, doc, page, i);
    drawFoot(painter, page, i + 1, count);
  }
  return painter.end();
}

// The text of "filters.pdf" is help/<language>/filters.md.
bool writeOne(const std::string& dataDir, const std::string& helpDir, const HelpLanguage& language,
              const QString& pdfName) {
  const QString stem = pdfName.chopped(4);
  const QString source =
      QString::fromStdString(helpDir) + "/" + language.folder + "/" + stem + ".md";
  const QString target = QString::fromStdString(dataDir) + "/" + language.prefix + pdfName;
  QString markdown;
  if (!readUtf8(source, markdown)) {
    std::cerr << "make_assets: help text missing or empty: " << source.toStdString() << "\n";
    return false;
  }
  if (!renderPdf(markdown, target)) {
    std::cerr << "make_assets: could not write " << target.toStdString() << "\n";
    return false;
  }
  return true;
}

}  // namespace

bool writeHelpDocuments(const std::string& dataDir, const std::string& helpDir) {
  bool ok = true;
  for (const HelpLanguage& language : kLanguages) {
    for (const char* name : kHelpDocuments) ok = writeOne(dataDir, helpDir, language, name) && ok;
  }
  return ok;
}

}  // namespace zv::assets
