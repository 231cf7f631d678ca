// Layouts of the workshop's windows: the two pages of "settings", the region
// panels of "settings 2", the placement panel of "overlay settings",
// "cryptography", "frames" and the statistics side panel. Their controls sit
// where the workshop's hit tests expect them.
#include <string>

#include "panels/layout_parts.h"

namespace zv::layout {
namespace {

// The two texts each filter slot shows, one on the region panels and one on the filter pages.
struct SlotWords {
  PanelText shortName;  // beside the slot's region row
  PanelText rowLabel;   // inside the slot's track on its page
};

// Filter slots 1..40 in slot order.
const std::array<SlotWords, 40>& slotWords() {
  // Built once on first call; index slot - 1, so page 1 takes slots 1 to 20 and page 2 slots 21 to
  // 40.
  static const std::array<SlotWords, 40> words = {{
      {{"Posterize", "Posterisieren"},
       {"Posterize: step between levels (larger = fewer levels)",
        "Posterisieren: Stufenabstand (größer = weniger Stufen)"}},
      {{"Invert", "Invertieren"},
       {"Invert channels: 1 R, 2 G, 3 B, 4 GR, 5 BG, 6 BR, 7 all",
        "Kanäle invertieren: 1 R, 2 G, 3 B, 4 GR, 5 BG, 6 BR, 7 alle"}},
      {{"Brightness", "Helligkeit"},
       {"Brightness (256 = unchanged)", "Helligkeit (256 = unverändert)"}},
      {{"Contrast", "Kontrast"}, {"Contrast (256 = unchanged)", "Kontrast (256 = unverändert)"}},
      {{"Saturation", "Sättigung"},
       {"Saturation (256 = unchanged)", "Sättigung (256 = unverändert)"}},
      {{"Box blur", "Weichzeichner"}, {"Box blur: radius", "Weichzeichner: Radius"}},
      {{"Red shift", "Rot schieben"},
       {"Red shift (256 = unchanged)", "Rot verschieben (256 = unverändert)"}},
      {{"Green shift", "Grün schieben"},
       {"Green shift (256 = unchanged)", "Grün verschieben (256 = unverändert)"}},
      {{"Blue shift", "Blau schieben"},
       {"Blue shift (256 = unchanged)", "Blau verschieben (256 = unverändert)"}},
      {{"Flip across", "Quer spiegeln"}, {"Flip left and right", "Links und rechts spiegeln"}},
      {{"Flip upright", "Hoch spiegeln"}, {"Flip top and bottom", "Oben und unten spiegeln"}},
      {{"Corner blend", "Eckenverlauf"}, {"Corner blend: block size", "Eckenverlauf: Blockgröße"}},
      {{"Edge trace", "Kantenspur"}, {"Edge trace: threshold + 1", "Kantenspur: Schwelle + 1"}},
      {{"Mirror L→R", "Spiegel L→R"},
       {"Mirror the left half onto the right", "Linke Hälfte nach rechts spiegeln"}},
      {{"Mirror T→B", "Spiegel O→U"},
       {"Mirror the top half onto the bottom", "Obere Hälfte nach unten spiegeln"}},
      {{"Blend", "Einblenden"}, {"Blend in the second picture", "Zweites Bild einblenden"}},
      {{"Bright. transfer", "Hell. übertragen"},
       {"Brightness against the second picture", "Helligkeit gegen das zweite Bild"}},
      {{"Colour transfer", "Farbe übertragen"},
       {"Colour of the second picture, own brightness",
        "Farbe des zweiten Bildes, eigene Helligkeit"}},
      {{"Mean", "Mittelwert"}, {"Set the mean brightness", "Mittlere Helligkeit setzen"}},
      {{"Chroma map", "Farbstärke"},
       {"Chroma map (2000 = none)", "Farbstärkekarte (2000 = keine)"}},
      {{"Bright. invert", "Hell. spiegeln"},
       {"Mirror the brightness: 1 all, 2 BG, 3 BR, 4 RG, 5 B, 6 R, 7 G",
        "Helligkeit spiegeln: 1 alle, 2 BG, 3 BR, 4 RG, 5 B, 6 R, 7 G"}},
      {{"Memory", "Gedächtnis"}, {"Memory picture", "Gedächtnisbild"}},
      {{"Trail", "Bildspur"}, {"Frame trail: frames merged", "Bildspur: vereinte Bilder"}},
      {{"Cryptography", "Kryptografie"},
       {"Cryptography: 1, 2 scramble, 3 encrypt, 4 decrypt",
        "Kryptografie: 1, 2 verwürfeln, 3 verschlüsseln, 4 entschlüsseln"}},
      {{"Palette", "Palette"},
       {"Palette of 16 colours: 1, 2 by cells", "Palette aus 16 Farben: 1, 2 je Zelle"}},
      {{"Cell art", "Zellenbild"},
       {"Cell art: 1, 2 spirals, 3, 4 glyphs", "Zellenbild: 1, 2 Spiralen, 3, 4 Zeichen"}},
      {{"Gain", "Verstärkung"},
       {"Gain in percent (100 = unchanged)", "Verstärkung in Prozent (100 = unverändert)"}},
      {{"Red gain", "Rot-Verst."}, {"Red gain in percent", "Rot-Verstärkung in Prozent"}},
      {{"Green gain", "Grün-Verst."}, {"Green gain in percent", "Grün-Verstärkung in Prozent"}},
      {{"Blue gain", "Blau-Verst."}, {"Blue gain in percent", "Blau-Verstärkung in Prozent"}},
      {{"Flat / edge", "Fläche/Kante"},
       {"Flat and edge map: threshold", "Flächen- und Kantenkarte: Schwelle"}},
      {{"Size width", "Größe Breite"},
       {"Size value width (readout: matching height)",
        "Größenwert Breite (Anzeige: passende Höhe)"}},
      {{"Size height", "Größe Höhe"},
       {"Size value height (readout: matching width)",
        "Größenwert Höhe (Anzeige: passende Breite)"}},
      {{"Disc warp", "Scheibe"},
       {"Disc warp: 1, 3 whole picture, 2, 4 square", "Scheibe: 1, 3 ganzes Bild, 2, 4 Quadrat"}},
      {{"Collect", "Sammeln"},
       {"Threshold collection: least value", "Schwellensammlung: kleinster Wert"}},
      {{"Profile graph", "Profilkurve"},
       {"Profile graph: 1 rows, 2 columns", "Profilkurve: 1 Zeilen, 2 Spalten"}},
      {{"Row chart", "Diagramm"}, {"Row and column chart", "Zeilen- und Spaltendiagramm"}},
      {{"Dominant", "Dominant"}, {"Dominant channel: 1 to 8", "Dominanter Kanal: 1 bis 8"}},
      {{"Lens focus", "Linse Fokus"}, {"Lens warp: focus", "Linsenverzerrung: Brennweite"}},
      {{"Lens radius", "Linse Radius"}, {"Lens warp: radius", "Linsenverzerrung: Radius"}},
  }};
  return words;
}

// A value well with id 0, used for readouts beside rows and switches.
PanelControl well(PanelArea area) {
  return control(ControlKind::kValueWell, 0, area);
}

// The twenty rows of a filter page with their run-order buttons and numbers.
void addFilterRows(PanelLayout& layout, int firstSlot) {
  // Row value areas end at x 674, leaving room for the order buttons from 677 on.
  layout.valueWellRight = 674;
  // Each row gets its label from the slot table and three id-0 controls 10 pixels high at
  // rowTop(i): earlier at 677..697, later at 699..719, a well at 723..744.
  for (int i = 0; i < 20; ++i) {
    const PanelText& label = slotWords()[firstSlot - 1 + i].rowLabel;
    layout.rows.push_back(plainRow(label.en, label.de));
    const int y = rowTop(i);
    layout.controls.push_back(iconButton(0, {677, y, 697, y + 10}, ControlIcon::kOrderEarlier));
    layout.controls.push_back(iconButton(0, {699, y, 719, y + 10}, ControlIcon::kOrderLater));
    layout.controls.push_back(well({723, y, 744, y + 10}));
  }
}

// The icon button takes the given id at a fixed spot; the page name sits above it, the target page
// below in 8-pixel text.
void addPageButton(PanelLayout& layout, int id, ControlIcon icon, const char* pageEn,
                   const char* pageDe, const char* toEn, const char* toDe) {
  layout.controls.push_back(iconButton(id, {768, 57, 786, 75}, icon));
  layout.controls.push_back(caption({746, 44, 799, 54}, pageEn, pageDe, TextAlign::kCentre));
  layout.controls.push_back(caption({746, 78, 799, 88}, toEn, toDe, TextAlign::kCentre, 8));
}

// Twenty filter rows followed by five relief and offset rows, 25 rows in all, none of them in the
// hit map.
PanelLayout filterPage1() {
  PanelLayout layout;
  layout.image = kPanelThreshold;
  layout.width = 800;
  layout.height = 345;
  layout.rowsInHitMap = false;
  addFilterRows(layout, 1);
  layout.rows.push_back(
      plainRow("Frame offset of the second picture", "Bildversatz des zweiten Bildes"));
  layout.rows.push_back(plainRow("Relief height", "Reliefhöhe"));
  layout.rows.push_back(plainRow("Relief angle (degrees)", "Reliefwinkel (Grad)"));
  layout.rows.push_back(
      plainRow("Relief tilt (100 = seen from above)", "Reliefneigung (100 = von oben)"));
  layout.rows.push_back(
      plainRow("Relief height from: colour quantity 0 to 9", "Reliefhöhe aus: Farbgröße 0 bis 9"));
  // Page 1 uses id 0 with a forward icon; page 2 uses id 1 with a back icon at the same place.
  addPageButton(layout, 0, ControlIcon::kPageForward, "Page 1", "Seite 1", "to page 2",
                "zu Seite 2");
  layout.controls.push_back(
      caption({677, 266, 797, 276}, "◀ ▶ run order", "◀ ▶ Reihenfolge", TextAlign::kLeft, 8));
  layout.controls.push_back(
      caption({560, 328, 674, 338}, "Relief view", "Reliefansicht", TextAlign::kRight));
  // The two relief buttons carry id 0 and sit right of their caption, which ends at 674.
  layout.controls.push_back(button(0, {678, 328, 709, 338}, "Mode", "Modus"));
  layout.controls.push_back(button(0, {712, 328, 743, 338}, "Invert", "Invers"));
  return layout;
}

void addBox(PanelLayout& layout, int id, int x, int y) {
  layout.controls.push_back(checkBox(id, x, y));
}

// The 15 statistics curves and their five spare switches.
void addCurveSwitches(PanelLayout& layout) {
  // The five group colours, written as 0xRRGGBB, follow the caption order: brightness, deviation,
  // red, green, blue.
  static const unsigned groupRgb[5] = {0x000000, 0x707070, 0xc00000, 0x008000, 0x0000d0};
  static const PanelText stat[3] = {{"max", "Max"}, {"min", "Min"}, {"mean", "Mittel"}};
  // Example: k 7 gives y 96, box id 9, the word "min" (7 % 3 = 1) in red (7 / 3 = 2).
  for (int k = 0; k < 15; ++k) {
    const int y = 19 + 11 * k;
    addBox(layout, 2 + k, 816, y);
    PanelControl word =
        caption({826, y - 2, 864, y + 8}, stat[k % 3].en, stat[k % 3].de, TextAlign::kLeft, 8);
    word.textRgb = groupRgb[k / 3];
    layout.controls.push_back(word);
  }
  // Spare switches take ids 37 to 41 at y 30, 63, 96, 129 and 162, each captioned "Extra" with its
  // number in both languages.
  for (int k = 0; k < 5; ++k) {
    addBox(layout, 37 + k, 867, 30 + 33 * k);
    const std::string extra = "Extra " + std::to_string(k + 1);
    layout.controls.push_back(
        caption({876, 28 + 33 * k, 919, 38 + 33 * k}, extra, extra, TextAlign::kLeft, 8));
  }
  // Id 17 switches the statistics panel itself, above the curve boxes.
  addBox(layout, 17, 816, 8);
  layout.controls.push_back(
      caption({826, 5, 919, 15}, "Statistics panel", "Statistikfeld", TextAlign::kLeft, 8));
  layout.controls.push_back(
      caption({440, 266, 760, 276}, "Curves: black brightness, grey deviation, red, green, blue",
              "Kurven: schwarz Helligkeit, grau Abweichung, rot, grün, blau", TextAlign::kLeft, 8));
}

// Memory and trail rules, the tolerance scale and the small switches.
void addRuleControls(PanelLayout& layout) {
  // Seven rows 11 pixels apart from y 199: memory boxes take ids 18 to 23 and then 30, trail boxes
  // 24 to 29 and then 31; example k 6 gives y 265 with ids 30 and 31.
  for (int k = 0; k < 7; ++k) {
    const int y = 199 + 11 * k;
    addBox(layout, k < 6 ? 18 + k : 30, 884, y);
    addBox(layout, k < 6 ? 24 + k : 31, 899, y);
    const std::string digit = std::to_string(k);
    layout.controls.push_back(
        caption({868, y - 2, 881, y + 8}, digit, digit, TextAlign::kRight, 8));
  }
  layout.controls.push_back(caption({877, 187, 896, 197}, "Mem.", "Ged.", TextAlign::kCentre, 7));
  layout.controls.push_back(caption({896, 187, 915, 197}, "Trail", "Spur", TextAlign::kCentre, 7));
  layout.controls.push_back(control(ControlKind::kVerticalScale, 0, {838, 191, 848, 269}));
  layout.controls.push_back(control(ControlKind::kMinus, 0, {810, 217, 830, 227}));
  layout.controls.push_back(control(ControlKind::kPlus, 0, {810, 229, 830, 239}));
  layout.controls.push_back(caption({809, 205, 837, 215}, "Tol.", "Tol.", TextAlign::kCentre, 8));
  layout.controls.push_back(well({808, 247, 836, 258}));
  layout.controls.push_back(well({761, 143, 803, 154}));
  layout.controls.push_back(well({761, 156, 803, 167}));
  // Each pair is box id and y; the boxes stand at x 804 with right-aligned words ending at 801.
  const int sideBoxes[3][2] = {{49, 177}, {42, 188}, {32, 199}};
  const PanelText sideWords[3] = {{"Crypt snake", "Krypto-Schlange"},
                                  {"Lift shadows", "Schatten heben"},
                                  {"Trail fades", "Spur verblasst"}};
  for (int k = 0; k < 3; ++k) {
    addBox(layout, sideBoxes[k][0], 804, sideBoxes[k][1]);
    const int y = sideBoxes[k][1];
    layout.controls.push_back(
        caption({740, y - 2, 801, y + 8}, sideWords[k].en, sideWords[k].de, TextAlign::kRight, 8));
  }
}

void addModeBoxes(PanelLayout& layout) {
  static const PanelText channel[4] = {{"Ø", "Ø"}, {"R", "R"}, {"G", "G"}, {"B", "B"}};
  // Four channels 10 pixels apart from x 769: edge-colour boxes take ids 33 to 36 at y 221,
  // threshold boxes 43 to 46 at y 243, with the channel letter below the second row.
  for (int k = 0; k < 4; ++k) {
    addBox(layout, 33 + k, 769 + 10 * k, 221);
    addBox(layout, 43 + k, 769 + 10 * k, 243);
    const int x = 769 + 10 * k;
    layout.controls.push_back(
        caption({x - 1, 251, x + 7, 260}, channel[k].en, channel[k].de, TextAlign::kCentre, 8));
  }
  layout.controls.push_back(
      caption({745, 210, 808, 219}, "Edge colours", "Kantenfarben", TextAlign::kLeft, 8));
  layout.controls.push_back(
      caption({745, 232, 808, 241}, "Threshold on", "Schwelle auf", TextAlign::kLeft, 8));
  // Each pair is box id and x; all three boxes stand at y 268, their words starting 10 pixels to
  // the right.
  const int lensBoxes[3][2] = {{47, 126}, {48, 235}, {50, 339}};
  const PanelText lensWords[3] = {{"Lens warp on", "Linse an"},
                                  {"Keep the picture", "Bild behalten"},
                                  {"Bilinear", "Bilinear"}};
  for (int k = 0; k < 3; ++k) {
    const int x = lensBoxes[k][1];
    addBox(layout, lensBoxes[k][0], x, 268);
    layout.controls.push_back(caption({x + 10, 266, x + 100, 276}, lensWords[k].en, lensWords[k].de,
                                      TextAlign::kLeft, 8));
  }
}

// 920 wide so the switches from x 804 to 919 fit right of the filter rows.
PanelLayout filterPage2() {
  PanelLayout layout;
  layout.image = kPanelThreshold2;
  layout.width = 920;
  layout.height = 277;
  layout.rowsInHitMap = false;
  addFilterRows(layout, 21);
  addPageButton(layout, 1, ControlIcon::kPageBack, "Page 2", "Seite 2", "to page 1", "zu Seite 1");
  addCurveSwitches(layout);
  addRuleControls(layout);
  addModeBoxes(layout);
  return layout;
}

// "settings 2": the rectangle of every slot of one page.
PanelLayout regionPanel(PanelImage image, int firstSlot) {
  PanelLayout layout;
  layout.image = image;
  layout.width = 1004;
  layout.height = rowTop(20) + 2;
  layout.rowsInHitMap = false;
  struct Slider {
    int track0, track1, minus0, plus0;
    PanelText words;
  };
  // Per slider: track start and end, minus start, plus start. The well starts 24 past plus;
  // example left: track 68..200, minus 208..228, plus 230..250, well 254..292.
  static const Slider sliders[4] = {{68, 200, 208, 230, {"left", "links"}},
                                    {298, 401, 409, 431, {"top", "oben"}},
                                    {575, 707, 715, 737, {"right", "rechts"}},
                                    {805, 908, 916, 938, {"bottom", "unten"}}};
  for (int i = 0; i < 20; ++i) {
    const int y = rowTop(i);
    const PanelText& name = slotWords()[firstSlot - 1 + i].shortName;
    layout.controls.push_back(caption({2, y, 65, y + 10}, name.en, name.de, TextAlign::kLeft, 8));
    for (const Slider& s : sliders) {
      layout.controls.push_back(
          control(ControlKind::kTrack, 0, {s.track0, y, s.track1, y + 10}, s.words.en, s.words.de));
      layout.controls.push_back(
          control(ControlKind::kMinus, 0, {s.minus0, y, s.minus0 + 20, y + 10}));
      layout.controls.push_back(control(ControlKind::kPlus, 0, {s.plus0, y, s.plus0 + 20, y + 10}));
      layout.controls.push_back(well({s.plus0 + 24, y, s.plus0 + 62, y + 10}));
    }
  }
  return layout;
}

PanelLayout placementPanel() {
  PanelLayout layout;
  layout.image = kPanelOverlay2;
  layout.width = 780;
  layout.height = 85;
  // Five rows; rowsInHitMap keeps its default here, unlike the filter and region panels.
  layout.rows = {
      plainRow("Horizontal shift of the second picture",
               "Waagrechte Verschiebung des zweiten Bildes"),
      plainRow("Vertical shift of the second picture",
               "Senkrechte Verschiebung des zweiten Bildes"),
      plainRow("Size of the second picture (percent)", "Größe des zweiten Bildes (Prozent)"),
      plainRow("Half size of the mask brush (pixels)", "Halbe Größe des Maskenpinsels (Pixel)"),
      plainRow("Key tolerance (no effect in the workshop)",
               "Schlüsseltoleranz (ohne Wirkung in der Werkstatt)")};
  // The mask button has id 6 and no words; its caption stands beside it.
  layout.controls = {
      button(6, {7, 40, 19, 53}, "", ""),
      caption({22, 41, 66, 52}, "Mask", "Maske"),
      caption({2, 56, 66, 66}, "grey: opens", "grau: öffnet", TextAlign::kLeft, 8),
      caption({2, 68, 66, 78}, "red: closes", "rot: schließt", TextAlign::kLeft, 8),
      caption(
          {70, 69, 690, 81},
          "Paint the mask in “video” with the left button; a right-click rectangle fills it.",
          "Maske in „video“ mit der linken Taste malen; ein Rechteck aus Rechtsklicks füllt sie."),
      caption({700, 4, 762, 15}, "Brush", "Pinsel", TextAlign::kCentre),
      control(ControlKind::kBrushWell, 0, {700, 19, 762, 81}),
  };
  return layout;
}

PanelLayout cryptPanel() {
  PanelLayout layout;
  layout.image = kPanelCrypt;
  layout.width = kStandardPanelWidth;
  layout.height = 134;
  // Row k names every fifth index from k % 5; example k 7 reads "Shift of columns 2, 7, 12 …". The
  // German text reuses the same digits.
  static const char* rowsEn[5] = {"0, 5, 10", "1, 6, 11", "2, 7, 12", "3, 8, 13", "4, 9, 14"};
  for (int k = 0; k < 10; ++k) {
    const bool rows = k < 5;
    layout.rows.push_back(
        plainRow(std::string(rows ? "Shift of rows " : "Shift of columns ") + rowsEn[k % 5] + " …",
                 std::string(rows ? "Verschiebung der Zeilen " : "Verschiebung der Spalten ") +
                     rowsEn[k % 5] + " …"));
  }
  // Checkbox 14 and buttons 11, 12 and 13 are the ids the crypt panel exposes.
  layout.controls = {
      caption({3, 31, 64, 42}, "Presets", "Vorgaben", TextAlign::kCentre),
      checkBox(14, 8, 47),
      caption({17, 45, 66, 55}, "use key", "Schlüssel", TextAlign::kLeft, 8),
      button(11, {3, 57, 64, 75}, "Save", "Speichern"),
      button(12, {3, 84, 64, 102}, "Load", "Laden"),
      button(13, {3, 111, 64, 129}, "Key image", "Schlüsselbild"),
  };
  return layout;
}

// The marking buttons share one text size, the one their longest words fit.
PanelControl smallButton(int id, PanelArea area, const char* en, const char* de) {
  // Eight-pixel text, so all four marking buttons match.
  PanelControl b = button(id, area, en, de);
  b.textPixels = 8;
  return b;
}

PanelLayout framesPanel(PanelImage image) {
  PanelLayout layout;
  layout.image = image;
  layout.width = 700;
  layout.height = 50;
  // One empty row, flagged as shifted; the groove is a line with top and bottom both at 9.
  layout.firstRowShifted = true;
  layout.rows = {plainRow("", "")};
  // Ids: range start 3, range end 4, marking buttons 5 to 8, minus 201, plus 202, slot track 2.
  layout.controls = {
      caption({2, 4, 46, 14}, "Frame", "Bild"),
      control(ControlKind::kMarkGroove, 0, {48, 9, 560, 9}),
      iconButton(3, {11, 24, 30, 42}, ControlIcon::kRangeStart),
      iconButton(4, {34, 24, 53, 42}, ControlIcon::kRangeEnd),
      smallButton(5, {56, 20, 92, 32}, "Mark", "Markieren"),
      smallButton(6, {56, 34, 92, 46}, "Unmark", "Lösen"),
      smallButton(7, {95, 20, 131, 32}, "Slot off", "Platz aus"),
      smallButton(8, {95, 34, 131, 46}, "Slot on", "Platz an"),
      control(ControlKind::kMinus, 201, {136, 22, 156, 32}),
      control(ControlKind::kPlus, 202, {136, 34, 156, 44}),
      caption({200, 21, 299, 31}, "Filter slot", "Filterplatz", TextAlign::kCentre, 8),
      control(ControlKind::kTrack, 2, {200, 33, 299, 43}),
      well({161, 33, 184, 43}),
      caption({308, 20, 696, 31},
              "[ ] range start and end = current frame · Mark or unmark the range",
              "[ ] Anfang und Ende = aktuelles Bild · Bereich markieren oder lösen",
              TextAlign::kLeft, 8),
      caption({308, 34, 696, 45},
              "Slot off / on: the chosen filter slot on the frames of the range",
              "Platz aus / an: gewählter Filterplatz auf den Bildern des Bereichs",
              TextAlign::kLeft, 8),
  };
  return layout;
}

PanelLayout statisticsPanel() {
  PanelLayout layout;
  layout.image = kPanelAna;
  layout.width = 280;
  layout.height = 498;
  layout.rowsInHitMap = false;
  static const PanelText group[5] = {{"Brightness", "Helligkeit"},
                                     {"Colour deviation", "Farbabweichung"},
                                     {"Red", "Rot"},
                                     {"Green", "Grün"},
                                     {"Blue", "Blau"}};
  static const PanelText stat[3] = {
      {"maximum", "Maximum"}, {"minimum", "Minimum"}, {"mean", "Mittelwert"}};
  // Entries 15 to 19 keep the extra text, numbered 1 to 5 by i - 14; the first fifteen are
  // overwritten with group and statistic, example i 4: "Colour deviation, minimum".
  for (int i = 0; i < 20; ++i) {
    std::string en = "Extra bar " + std::to_string(i - 14) + " (not measured here)";
    std::string de = "Extrabalken " + std::to_string(i - 14) + " (hier nicht gemessen)";
    if (i < 15) {
      en = group[i / 3].en + ", " + stat[i % 3].en;
      de = group[i / 3].de + ", " + stat[i % 3].de;
    }
    // The panel lands one row down in the picture, so its bars sit one row higher here.
    const int top = 19 + 23 * i;
    // Example i 0: caption 8..17, bar 19..26; i 19 ends its bar at 463.
    layout.controls.push_back(caption({10, top - 11, 270, top - 2}, en, de, TextAlign::kLeft, 8));
    layout.controls.push_back(control(ControlKind::kStatisticsBar, 0, {10, top, 265, top + 7}));
  }
  return layout;
}

}  // namespace

std::vector<PanelLayout> workshopPanelLayouts() {
  // Ten layouts in a fixed order: two filter pages, the region panels of slots 1 and 21,
  // placement, crypt, three frames panels sharing one layout, statistics.
  return {filterPage1(),
          filterPage2(),
          regionPanel(kPanelThresholdB, 1),
          regionPanel(kPanelThresholdB2, 21),
          placementPanel(),
          cryptPanel(),
          framesPanel(kPanelFrame),
          framesPanel(kPanelFrameTmp),
          framesPanel(kPanelFrameTmp2),
          statisticsPanel()};
}

}  // namespace zv::layout
