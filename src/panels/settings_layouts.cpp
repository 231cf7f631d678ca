// Layouts of the "settings" panels of the tracking modes and of the panel
// "stabilization settings": colour box, edges, template, block matcher,
// multi-point and stabilization.
#include "panels/layout_parts.h"

namespace zv::layout {
namespace {

using K = SettingKey;

// Minimum rows come before maximum rows; commitGroup writes group row i into the key of layout row
// i, so this order decides which slider edits which limit.
std::vector<PanelRow> colorBoxRows() {
  return {row("Red minimum", "Rot Minimum", K::kRedMin),
          row("Green minimum", "Grün Minimum", K::kGreenMin),
          row("Blue minimum", "Blau Minimum", K::kBlueMin),
          row("Red maximum", "Rot Maximum", K::kRedMax),
          row("Green maximum", "Grün Maximum", K::kGreenMax),
          row("Blue maximum", "Blau Maximum", K::kBlueMax)};
}

// Appended after the colour box rows of kPanelRgb and after the multi-point rows of kPanelBrig and
// kPanelBrig1.
std::vector<PanelRow> plausibilityRows() {
  return {row("Level limit of the horizontal axis (tenths of the slope)",
              "Grenze für die waagrechte Achse (Zehntel der Steigung)", K::kPlausibilityLimitA),
          row("Upright limit of the vertical axis (tenths of the slope)",
              "Grenze für die senkrechte Achse (Zehntel der Steigung)", K::kPlausibilityLimitB),
          row("Least mass in percent of the object width",
              "Kleinste Masse in Prozent der Objektbreite", K::kPlausibilityPercent)};
}

// Six rows with the frame row first; both callers pass the same frame label.
std::vector<PanelRow> searchAreaRows(const char* frameEn, const char* frameDe) {
  return {
      row(frameEn, frameDe, K::kCurrentFrame),
      row("Search area width", "Suchbereich Breite", K::kSearchAreaWidth),
      row("Search area height", "Suchbereich Höhe", K::kSearchAreaHeight),
      row("Search area left edge", "Suchbereich linker Rand", K::kSearchAreaLeft),
      row("Search area top edge", "Suchbereich oberer Rand", K::kSearchAreaTop),
      row("Match accuracy (1000 = exact)", "Treffergenauigkeit (1000 = genau)", K::kMatchAccuracy)};
}

// Three rows that follow the search-area rows in both template layouts.
std::vector<PanelRow> templateLimitRows() {
  return {row("Largest width of an enlarged template", "Größte Breite einer vergrößerten Vorlage",
              K::kTemplateMaxWidth),
          row("Smallest width of a reduced template", "Kleinste Breite einer verkleinerten Vorlage",
              K::kTemplateMinWidth),
          row("Fixed template: renew it after this many good frames",
              "Feste Vorlage: nach so vielen guten Bildern erneuern", K::kTemplateRefreshFrames)};
}

// Takes `a` by value and appends `b` to it, so neither argument's caller-side vector is changed.
std::vector<PanelRow> join(std::vector<PanelRow> a, const std::vector<PanelRow>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Without plausibility the panel has six rows on kPanelRgb1; with it, nine rows on kPanelRgb.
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

// Six search-area rows and three template limits make nine rows, the count drawTemplatePanel
// copies.
PanelLayout templatePanel() {
  PanelLayout layout = sliderPanel(
      kPanelTemp, join(searchAreaRows("Frame", "Bild"), templateLimitRows()),
      "Draw the template with two left clicks in “video”; a right click sets the target point. "
      "Any key confirms.",
      "Vorlage mit zwei Linksklicks in „video“ aufziehen; ein Rechtsklick setzt den Zielpunkt. "
      "Beliebige Taste bestätigt.");
  // Makes rowGeometry give row 0 the shifted geometry.
  layout.firstRowShifted = true;  // the frame slider
  return layout;
}

// Six search-area rows, three step rows and three template limits make twelve rows, the count
// drawBlockMatcherPanel commits.
PanelLayout blockMatcherPanel() {
  std::vector<PanelRow> steps = {
      row("Spacing of the template samples (pixels)", "Abstand der Vorlagenpunkte (Pixel)",
          K::kSampleStep),
      row("Step of the coarse search (pixels)", "Schritt der groben Suche (Pixel)", K::kSearchStep),
      row("Rotation steps of 2 degrees each way", "Drehschritte zu 2 Grad je Richtung",
          K::kRotationSteps)};
  return sliderPanel(kPanelTemp2,
                     join(join(searchAreaRows("Frame", "Bild"), steps), templateLimitRows()),
                     "Draw the template with two left clicks in “video”; a right click sets the "
                     "target point. Any key confirms.",
                     "Vorlage mit zwei Linksklicks in „video“ aufziehen; ein Rechtsklick setzt "
                     "den Zielpunkt. Beliebige Taste bestätigt.");
}

PanelRow thresholdRow() {
  return row("Brightness threshold of the object", "Helligkeitsschwelle des Objekts",
             K::kMultiPointParam1);
}

// Row counts by image: kPanelBrig gets 1 + 3 + 3 = 7, kPanelBrig1 gets 1 + 3 = 4, kPanelBrig2 gets
// only the threshold row.
PanelLayout multiPointPanel(PanelImage image) {
  std::vector<PanelRow> rows = {thresholdRow()};
  if (image == kPanelBrig)
    rows = join(rows,
                {row("Radius of the search circle", "Radius des Suchkreises", K::kMultiPointParam2),
                 row("Centre of the search circle, x", "Mittelpunkt des Suchkreises, x",
                     K::kMultiPointParam3),
                 row("Centre of the search circle, y", "Mittelpunkt des Suchkreises, y",
                     K::kMultiPointParam4)});
  // Every image but kPanelBrig2 takes the three plausibility rows.
  if (image != kPanelBrig2) rows = join(rows, plausibilityRows());
  return sliderPanel(
      image, rows,
      "The threshold separates the object from its surroundings. Press any key "
      "to continue.",
      "Die Schwelle trennt das Objekt von seiner Umgebung. Beliebige Taste: weiter.");
}

PanelLayout stabilizationPanel(PanelImage image) {
  // Only the last of the eleven rows depends on this flag, so the two stabilization layouts differ
  // in that row's key alone.
  const bool zoomRotation = image == kPanelStab;
  std::vector<PanelRow> rows = {
      row("Horizontal search margin (pixels)", "Waagrechter Suchrand (Pixel)", K::kStabParam1),
      row("Vertical search margin (pixels)", "Senkrechter Suchrand (Pixel)", K::kStabParam2),
      row("Spacing of the sample points (pixels)", "Abstand der Messpunkte (Pixel)",
          K::kSampleStep),
      row("Step of the coarse search (pixels)", "Schritt der groben Suche (Pixel)", K::kSearchStep),
      row("Zoom & rotation: features followed per frame",
          "Zoom & Drehung: verfolgte Merkmale je Bild", K::kStabParam5),
      row("Zoom & rotation: largest shift correction (% of the frame)",
          "Zoom & Drehung: größte Verschiebung (% des Bildes)", K::kStabParam6),
      row("Zoom & rotation: largest zoom correction (%)",
          "Zoom & Drehung: größte Zoomkorrektur (%)", K::kStabParam7),
      row("Drift limit of a segment (pixels)", "Abdriftgrenze eines Abschnitts (Pixel)",
          K::kStabParam8),
      row("Zoom & rotation: largest turn, the pointer (degrees)",
          "Zoom & Drehung: größte Drehung, der Zeiger (Grad)", K::kStabParam9),
      row("Zoom & rotation: smoothing (frames on each side)",
          "Zoom & Drehung: Glättung (Bilder je Seite)", K::kStabParam10),
      zoomRotation ? row("Zoom & rotation: 1 = measure on the whole frame",
                         "Zoom & Drehung: 1 = im ganzen Bild messen", K::kStabParam12)
                   : row("Zoom & rotation: least distance of two features (pixels)",
                         "Zoom & Drehung: kleinster Merkmalsabstand (Pixel)", K::kStabParam11)};
  return sliderPanel(image, rows,
                     "Search margins, sample spacing and search step of the shake measurement. "
                     "Press any key to continue.",
                     "Suchränder, Messpunktabstand und Suchschritt der Wackelmessung. Beliebige "
                     "Taste: weiter.");
}

}  // namespace

// Ten layouts: colour box without and with plausibility, edges, template, block matcher, the three
// multi-point images and the two stabilization images.
std::vector<PanelLayout> settingsPanelLayouts() {
  return {colorBoxPanel(false),
          colorBoxPanel(true),
          sliderPanel(kPanelCanny,
                      {row("Edge threshold 1", "Kantenschwelle 1", K::kCannyThreshold1),
                       row("Edge threshold 2", "Kantenschwelle 2", K::kCannyThreshold2)},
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
