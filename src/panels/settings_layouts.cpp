// Layouts of the "settings" panels of the tracking modes and of the panel
// "stabilization settings": colour box, edges, template, block matcher,
// multi-point and stabilization.
#include "panels/layout_parts.h"

namespace zv::layout {
namespace {

using A = AppState;

std::vector<PanelRow> colorBoxRows() {
  return {row("Red minimum", "Rot Minimum", &A::RedMin),
          row("Green minimum", "Grün Minimum", &A::GreenMin),
          row("Blue minimum", "Blau Minimum", &A::BlueMin),
          row("Red maximum", "Rot Maximum", &A::RedMax),
          row("Green maximum", "Grün Maximum", &A::GreenMax),
          row("Blue maximum", "Blau Maximum", &A::BlueMax)};
}

std::vector<PanelRow> plausibilityRows() {
  return {row("Level limit of the horizontal axis (tenths of the slope)",
              "Grenze für die waagrechte Achse (Zehntel der Steigung)", &A::PlausibilityLimitA),
          row("Upright limit of the vertical axis (tenths of the slope)",
              "Grenze für die senkrechte Achse (Zehntel der Steigung)", &A::PlausibilityLimitB),
          row("Least mass in percent of the object width",
              "Kleinste Masse in Prozent der Objektbreite", &A::PlausibilityPercent)};
}

std::vector<PanelRow> searchAreaRows(const char* frameEn, const char* frameDe) {
  return {
      row(frameEn, frameDe, &A::CurrentFrame),
      row("Search area width", "Suchbereich Breite", &A::SearchAreaWidth),
      row("Search area height", "Suchbereich Höhe", &A::SearchAreaHeight),
      row("Search area left edge", "Suchbereich linker Rand", &A::SearchAreaLeft),
      row("Search area top edge", "Suchbereich oberer Rand", &A::SearchAreaTop),
      row("Match accuracy (1000 = exact)", "Treffergenauigkeit (1000 = genau)", &A::MatchAccuracy)};
}

std::vector<PanelRow> templateLimitRows() {
  return {row("Largest width of an enlarged template", "Größte Breite einer vergrößerten Vorlage",
              &A::TemplateMaxWidth),
          row("Smallest width of a reduced template", "Kleinste Breite einer verkleinerten Vorlage",
              &A::TemplateMinWidth),
          row("Fixed template: renew it after this many good frames",
              "Feste Vorlage: nach so vielen guten Bildern erneuern", &A::TemplateRefreshFrames)};
}

std::vector<PanelRow> join(std::vector<PanelRow> a, const std::vector<PanelRow>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

PanelLayout colorBoxPanel(bool withPlausibility) {
  if (!withPlausibility)
    return sliderPanel(kPanelRgb1, colorBoxRows(),
                       "Colour box: pixels between the minimum and the maximum of every channel "
                       "count.",
                       "Farbbereich: Pixel zwischen Minimum und Maximum jedes Kanals zählen.");
  return sliderPanel(
      kPanelRgb, join(colorBoxRows(), plausibilityRows()),
      "Colour box and the plausibility of the measured axes. Press any key to "
      "continue.",
      "Farbbereich und Plausibilität der gemessenen Achsen. Beliebige Taste: weiter.");
}

PanelLayout templatePanel() {
  PanelLayout layout = sliderPanel(
      kPanelTemp, join(searchAreaRows("Frame", "Bild"), templateLimitRows()),
      "Draw the template with two left clicks in “video”; a right click sets the target point. "
      "Any key confirms.",
      "Vorlage mit zwei Linksklicks in „video“ aufziehen; ein Rechtsklick setzt den Zielpunkt. "
      "Beliebige Taste bestätigt.");
  layout.firstRowShifted = true;  // the frame slider
  return layout;
}

PanelLayout blockMatcherPanel() {
  std::vector<PanelRow> steps = {
      row("Spacing of the template samples (pixels)", "Abstand der Vorlagenpunkte (Pixel)",
          &A::SampleStep),
      row("Step of the coarse search (pixels)", "Schritt der groben Suche (Pixel)", &A::SearchStep),
      row("Rotation steps of 2 degrees each way", "Drehschritte zu 2 Grad je Richtung",
          &A::RotationSteps)};
  return sliderPanel(kPanelTemp2,
                     join(join(searchAreaRows("Frame", "Bild"), steps), templateLimitRows()),
                     "Draw the template with two left clicks in “video”; a right click sets the "
                     "target point. Any key confirms.",
                     "Vorlage mit zwei Linksklicks in „video“ aufziehen; ein Rechtsklick setzt "
                     "den Zielpunkt. Beliebige Taste bestätigt.");
}

PanelRow thresholdRow() {
  return row("Brightness threshold of the object", "Helligkeitsschwelle des Objekts",
             &A::MultiPointParam1);
}

PanelLayout multiPointPanel(PanelImage image) {
  std::vector<PanelRow> rows = {thresholdRow()};
  if (image == kPanelBrig)
    rows = join(rows,
                {row("Radius of the search circle", "Radius des Suchkreises", &A::MultiPointParam2),
                 row("Centre of the search circle, x", "Mittelpunkt des Suchkreises, x",
                     &A::MultiPointParam3),
                 row("Centre of the search circle, y", "Mittelpunkt des Suchkreises, y",
                     &A::MultiPointParam4)});
  if (image != kPanelBrig2) rows = join(rows, plausibilityRows());
  return sliderPanel(
      image, rows,
      "The threshold separates the object from its surroundings. Press any key "
      "to continue.",
      "Die Schwelle trennt das Objekt von seiner Umgebung. Beliebige Taste: weiter.");
}

PanelLayout stabilizationPanel(PanelImage image) {
  const bool zoomRotation = image == kPanelStab;
  std::vector<PanelRow> rows = {
      row("Horizontal search margin (pixels)", "Waagrechter Suchrand (Pixel)", &A::StabParam1),
      row("Vertical search margin (pixels)", "Senkrechter Suchrand (Pixel)", &A::StabParam2),
      row("Spacing of the sample points (pixels)", "Abstand der Messpunkte (Pixel)",
          &A::SampleStep),
      row("Step of the coarse search (pixels)", "Schritt der groben Suche (Pixel)", &A::SearchStep),
      row("Zoom & rotation: features followed per frame",
          "Zoom & Drehung: verfolgte Merkmale je Bild", &A::StabParam5),
      row("Zoom & rotation: largest shift correction (% of the frame)",
          "Zoom & Drehung: größte Verschiebung (% des Bildes)", &A::StabParam6),
      row("Zoom & rotation: largest zoom correction (%)",
          "Zoom & Drehung: größte Zoomkorrektur (%)", &A::StabParam7),
      row("Drift limit of a segment (pixels)", "Abdriftgrenze eines Abschnitts (Pixel)",
          &A::StabParam8),
      floatRow("Zoom & rotation: largest turn, the pointer (degrees)",
               "Zoom & Drehung: größte Drehung, der Zeiger (Grad)",
               &A::StabParam9),
      row("Zoom & rotation: smoothing (frames on each side)",
          "Zoom & Drehung: Glättung (Bilder je Seite)", &A::StabParam10),
      zoomRotation
          ? row("Zoom & rotation: 1 = measure on the whole frame",
                "Zoom & Drehung: 1 = im ganzen Bild messen", &A::StabParam12)
          : row("Zoom & rotation: least distance of two features (pixels)",
                "Zoom & Drehung: kleinster Merkmalsabstand (Pixel)", &A::StabParam11)};
  return sliderPanel(image, rows,
                     "Search margins, sample spacing and search step of the shake measurement. "
                     "Press any key to continue.",
                     "Suchränder, Messpunktabstand und Suchschritt der Wackelmessung. Beliebige "
                     "Taste: weiter.");
}

}  // namespace

std::vector<PanelLayout> settingsPanelLayouts() {
  return {colorBoxPanel(false),
          colorBoxPanel(true),
          sliderPanel(kPanelCanny,
                      {row("Edge threshold 1", "Kantenschwelle 1", &A::CannyThreshold1),
                       row("Edge threshold 2", "Kantenschwelle 2", &A::CannyThreshold2)},
                      "Edges between the two thresholds form the object. Press any key to "
                      "continue.",
                      "Kanten zwischen den beiden Schwellen bilden das Objekt. Beliebige Taste: "
                      "weiter."),
          templatePanel(),
          blockMatcherPanel(),
          multiPointPanel(kPanelBrig2),
          multiPointPanel(kPanelBrig1),
          multiPointPanel(kPanelBrig),
          stabilizationPanel(kPanelStab2),
          stabilizationPanel(kPanelStab)};
}

}  // namespace zv::layout
