/*
 * Constant tables that lay out the start window: clickable areas with a drawing kind and an
 * English and a German label, the boxes that pair a check box with the condition for its cross,
 * coloured frames around the chosen method, variant, overlay and background, the six zoom-step
 * squares, free texts with a style, and the background panels. Each accessor fills a
 * function-local static vector on its first call and returns it by const reference. Every later
 * call returns that same vector, so callers share one table for the whole run. Rectangles are
 * written as four integers; areas, crosses, frames and squares reuse the same coordinates to refer
 * to the same spot on the window.
 */
#include "panels/start_layout.h"

namespace zv {
// Hand-aligned tables.
// clang-format off

namespace {

using D = StartDraw;
using C = StartCrossWhen;
using F = StartFrameWhen;
using T = StartTextStyle;
// A default StartRect, used as the second rectangle of every area that has none of its own: every
// kind except check boxes, zoom squares and the picture.
constexpr StartRect kInside{};

}  // namespace

// Areas in order of their first number, from 1 to 74.
const std::vector<StartArea>& startAreas() {
  // Fields: number, rectangle, drawing kind, second rectangle, English label, German label. For a
  // check box the second rectangle lies beside it, or above it for number 3; for the picture it
  // lies below. Number 5 is shared by eight help tiles 35 pixels wide spaced 41 apart, and number
  // 46 by six zoom squares spaced 16 apart. The kNone entries with empty labels repeat other
  // rectangles: 20 spans areas 18 and 19, 23 spans 21 and 22, 39 equals 38, 67 equals 66 and 68
  // equals 55.
  static const std::vector<StartArea> areas{
      {1, {472, 82, 507, 105}, D::kButton, kInside, "Deutsch", "Deutsch"},
      {2, {524, 82, 559, 105}, D::kButton, kInside, "English", "English"},
      {3, {621, 83, 634, 96}, D::kCheck, {618, 70, 649, 81}, "done", "erledigt"},
      {4, {426, 53, 458, 66}, D::kButton, kInside, "About", "Über"},
      {5, {83, 13, 118, 38}, D::kHelp, kInside, "Filters", "Filter"},
      {5, {124, 13, 159, 38}, D::kHelp, kInside, "Colour\neffects", "Farb-\neffekte"},
      {5, {165, 13, 200, 38}, D::kHelp, kInside, "Special\neffects", "Spezial-\neffekte"},
      {5, {206, 13, 241, 38}, D::kHelp, kInside, "Zoom &\nrotation", "Zoom &\nDrehung"},
      {5, {247, 13, 282, 38}, D::kHelp, kInside, "Overlay", "Overlay"},
      {5, {288, 13, 323, 38}, D::kHelp, kInside, "Info", "Info"},
      {5, {329, 13, 364, 38}, D::kHelp, kInside, "Template", "Vorlage"},
      {5, {370, 13, 405, 38}, D::kHelp, kInside, "Stabili-\nzation", "Stabili-\nsierung"},
      {6, {655, 67, 668, 80}, D::kCheck, {671, 67, 762, 80}, "Workshop", "Werkstatt"},
      {7, {766, 80, 773, 87}, D::kCheck, {776, 78, 956, 89}, "second video", "zweites Video"},
      {8, {766, 93, 773, 100}, D::kCheck, {776, 91, 956, 102}, "colour key panel",
       "Farbschlüssel-Panel"},
      {9, {766, 106, 773, 113}, D::kCheck, {776, 104, 956, 115},
       "brightness moves toward the 2nd video", "Helligkeit nähert sich dem 2. Video"},
      {10, {766, 119, 773, 126}, D::kCheck, {776, 117, 956, 128}, "placement panel of the 2nd video",
       "Platzierung des 2. Videos"},
      {11, {766, 67, 773, 74}, D::kCheck, {776, 66, 956, 76}, "posterize without brightness fix",
       "Posterize ohne Helligkeitsausgleich"},
      {12, {579, 54, 615, 96}, D::kPicture, {570, 99, 648, 110}, "Reminder", "Merker"},
      {13, {655, 51, 668, 64}, D::kCheck, {671, 51, 731, 64}, "Colorize", "Einfärben"},
      {14, {734, 51, 741, 58}, D::kCheck, {743, 49, 801, 60}, "colour mode 2", "Farbmodus 2"},
      {15, {872, 51, 879, 58}, D::kCheck, {881, 49, 956, 60}, "option A", "Option A"},
      {16, {804, 51, 811, 58}, D::kCheck, {813, 49, 869, 60}, "still image", "Standbild"},
      {17, {804, 41, 811, 48}, D::kCheck, {813, 38, 956, 48}, "option B", "Option B"},
      {18, {52, 82, 192, 114}, D::kGroup, kInside, "Colour threshold\nfollows a colour",
       "Farbschwelle\nfolgt einer Farbe"},
      {19, {19, 82, 51, 114}, D::kOverlay, kInside, "Overlay", "Overlay"},
      {20, {19, 82, 192, 114}, D::kNone, kInside, "", ""},
      {21, {52, 128, 192, 160}, D::kGroup, kInside, "Edges (Canny)\nfollows outlines",
       "Kanten (Canny)\nfolgt Umrissen"},
      {22, {19, 128, 51, 160}, D::kOverlay, kInside, "Overlay", "Overlay"},
      {23, {19, 128, 192, 160}, D::kNone, kInside, "", ""},
      {24, {52, 174, 157, 207}, D::kGroup, kInside, "Template\nfinds a picture",
       "Vorlage\nsucht ein Bild"},
      {25, {19, 174, 51, 207}, D::kOverlay, kInside, "Overlay", "Overlay"},
      {26, {158, 174, 192, 207}, D::kGroup, kInside, "Grey\nmatch", "Grau-\nsuche"},
      {27, {193, 174, 210, 207}, D::kNarrow, kInside, "Lines", "Linien"},
      {28, {17, 377, 166, 427}, D::kGroup, kInside, "Stabilize\nby a reference area",
       "Stabilisieren\nüber eine Referenzfläche"},
      {29, {167, 377, 211, 427}, D::kGroup, kInside, "Zoom\n& rot.", "Zoom\n& Dreh."},
      {30, {18, 336, 31, 349}, D::kCheck, {34, 336, 322, 349}, "result video through the AVI writer",
       "Ergebnisvideo über den AVI-Writer"},
      {31, {334, 335, 347, 348}, D::kCheck, {350, 335, 480, 348}, "Mosaic (pixelate)",
       "Mosaik (verpixeln)"},
      {32, {484, 335, 497, 348}, D::kCheck, {500, 335, 648, 348}, "Magnifier: rectangle",
       "Lupe: Rechteck"},
      {33, {774, 335, 787, 348}, D::kCheck, {790, 335, 956, 348}, "Magnifier: binoculars",
       "Lupe: Fernglas"},
      {34, {655, 335, 668, 348}, D::kCheck, {671, 335, 771, 348}, "Emphasize colours",
       "Farben betonen"},
      {35, {218, 377, 231, 390}, D::kCheck, {234, 377, 444, 390}, "margins become overhangs",
       "Ränder werden Überhang"},
      {36, {218, 393, 231, 406}, D::kCheck, {234, 393, 444, 406}, "detect zoom & rotation",
       "Zoom & Drehung erkennen"},
      {37, {218, 410, 231, 422}, D::kCheck, {234, 409, 444, 422}, "still camera",
       "ruhige Kamera"},
      {38, {218, 425, 231, 438}, D::kCheck, {234, 425, 444, 438},
       "no border (zoom in); older: enlarged canvas",
       "kein Rand (Zoom); älter: große Fläche"},
      {39, {218, 425, 231, 438}, D::kNone, kInside, "", ""},
      {40, {218, 441, 231, 454}, D::kCheck, {234, 441, 444, 454}, "correct the shift only",
       "nur die Verschiebung korrigieren"},
      {41, {334, 292, 347, 305}, D::kCheck, {350, 292, 480, 305}, "enlarged script canvas",
       "vergrößerte Skriptfläche"},
      {42, {484, 260, 497, 273}, D::kCheck, {500, 260, 648, 273}, "adaptive step (grey match)",
       "adaptive Schrittweite (Grausuche)"},
      {43, {490, 279, 497, 286}, D::kCheck, {500, 277, 648, 288}, "never below the first step",
       "nie unter dem ersten Schritt"},
      {44, {334, 319, 347, 332}, D::kCheck, {350, 319, 480, 332}, "overlay keeps its size",
       "Overlay behält seine Größe"},
      {45, {484, 302, 497, 315}, D::kCheck, {500, 302, 648, 315}, "keep the first template",
       "erste Vorlage behalten"},
      {46, {228, 292, 241, 305}, D::kZoomSquare, {226, 307, 243, 317}, "1%", "1%"},
      {46, {244, 292, 257, 305}, D::kZoomSquare, {242, 307, 259, 317}, "2%", "2%"},
      {46, {260, 292, 273, 305}, D::kZoomSquare, {258, 307, 275, 317}, "3%", "3%"},
      {46, {276, 292, 289, 305}, D::kZoomSquare, {274, 307, 291, 317}, "4%", "4%"},
      {46, {292, 292, 305, 305}, D::kZoomSquare, {290, 307, 307, 317}, "5%", "5%"},
      {46, {308, 292, 321, 305}, D::kZoomSquare, {306, 307, 323, 317}, "6%", "6%"},
      {47, {52, 220, 157, 254}, D::kGroup, kInside, "Multi-point\nrotation & zoom",
       "Mehrpunkt\nDrehung & Zoom"},
      {48, {158, 220, 192, 237}, D::kGroup, kInside, "fixed", "fest"},
      {49, {158, 238, 192, 254}, D::kGroup, kInside, "relative", "relativ"},
      {50, {19, 220, 51, 254}, D::kOverlay, kInside, "Overlay", "Overlay"},
      {51, {243, 82, 417, 114}, D::kBackground, kInside, "Black\nempty edges stay black",
       "Schwarz\nleere Ränder bleiben schwarz"},
      {52, {243, 128, 417, 160}, D::kBackground, kInside, "White\nempty edges turn white",
       "Weiß\nleere Ränder werden weiß"},
      {53, {243, 174, 417, 207}, D::kBackground, kInside, "The video itself\nunder the shifted picture",
       "Das Video selbst\nunter dem verschobenen Bild"},
      {54, {243, 221, 417, 254}, D::kBackground, kInside, "Mirrored\nthe picture mirrored outward",
       "Gespiegelt\ndas Bild nach außen gespiegelt"},
      {55, {456, 159, 469, 171}, D::kCheck, {472, 159, 524, 171}, "save", "speichern"},
      {56, {456, 175, 469, 187}, D::kCheck, {472, 175, 645, 187}, "MPEG-2 input", "MPEG-2-Eingabe"},
      {57, {655, 19, 668, 32}, D::kCheck, {671, 19, 956, 32}, "Deinterlace (use one field)",
       "Deinterlace (ein Halbbild nutzen)"},
      {58, {780, 354, 787, 361}, D::kCheck, {790, 353, 956, 362}, "black rim", "schwarzer Rand"},
      {59, {780, 365, 787, 372}, D::kCheck, {790, 364, 956, 373},
       "soft edge (neither: black outside)", "weicher Rand (keins: außen schwarz)"},
      {60, {655, 351, 668, 364}, D::kCheck, {671, 351, 771, 364}, "fixed area", "feste Fläche"},
      {61, {680, 38, 687, 45}, D::kCheck, {689, 36, 714, 47}, "top", "oben"},
      {62, {716, 38, 723, 45}, D::kCheck, {725, 36, 800, 47}, "bottom", "unten"},
      {63, {18, 260, 31, 273}, D::kCheck, {34, 260, 136, 273}, "bright object", "helles Objekt"},
      {64, {139, 260, 152, 273}, D::kCheck, {155, 260, 212, 273}, "slope & mass",
       "Steigung & Masse"},
      {65, {334, 260, 347, 273}, D::kCheck, {350, 260, 480, 273}, "search in a circle",
       "Suche im Kreis"},
      {66, {334, 276, 347, 289}, D::kCheck, {350, 276, 480, 289}, "search limit area",
       "Suchbereich begrenzen"},
      {67, {334, 276, 347, 289}, D::kNone, kInside, "", ""},
      {68, {456, 159, 469, 171}, D::kNone, kInside, "", ""},
      {69, {527, 159, 540, 171}, D::kCheck, {543, 159, 645, 171}, "none", "keins"},
      {70, {454, 208, 597, 254}, D::kStart, kInside, "START\nor press any key",
       "START\noder eine Taste drücken"},
      {71, {139, 276, 152, 289}, D::kCheck, {155, 276, 212, 289}, "zoom search", "Zoomsuche"},
      {72, {456, 191, 469, 204}, D::kCheck, {472, 191, 645, 204}, "open the script at the end",
       "Skript am Ende öffnen"},
      {73, {18, 276, 31, 289}, D::kCheck, {34, 276, 136, 289}, "+ rotation search",
       "+ Drehungssuche"},
      {74, {334, 351, 347, 364}, D::kCheck, {350, 351, 648, 364},
       "keep covering a lost object (25 frames, then all)",
       "verlorenes Objekt weiter abdecken (25 Bilder, dann alles)"},
  };
  // Every caller gets the same vector, filled on the first call.
  return areas;
}

// Each entry pairs a rectangle with the StartCrossWhen condition named beside it.
const std::vector<StartCross>& startCrosses() {
  // Every rectangle lies on the box of a kCheck area in startAreas; all but one equal that box
  // exactly. The result video has two entries, on at 456 and off at 527, matching the save and
  // none boxes, and the field order has a top and a bottom entry.
  static const std::vector<StartCross> crosses{
      {{18, 336, 31, 349}, C::kUseAviFileWriter},
      {{18, 260, 31, 273}, C::kBrightObject},
      {{18, 276, 31, 289}, C::kZoomModeTwo},
      {{139, 260, 152, 273}, C::kSlopeMass},
      {{139, 276, 152, 289}, C::kZoomSearch},
      {{218, 377, 231, 390}, C::kStabInvert},
      {{218, 393, 231, 406}, C::kZoomRotation},
      {{218, 409, 231, 422}, C::kStabSwitch3},
      {{218, 425, 231, 438}, C::kStabSwitch4},
      {{218, 441, 231, 454}, C::kStabSwitch5},
      {{334, 260, 347, 273}, C::kSlopeMassExtra},
      {{334, 276, 347, 289}, C::kSearchLimit},
      {{334, 292, 347, 305}, C::kEnlargedCanvas},
      {{334, 319, 347, 332}, C::kOverlayFixedSize},
      {{334, 335, 347, 348}, C::kMosaic},
      {{334, 351, 347, 364}, C::kLostCover},
      {{456, 159, 469, 171}, C::kResultVideoOn},
      {{527, 159, 540, 171}, C::kResultVideoOff},
      {{456, 175, 469, 187}, C::kMpeg2Input},
      {{456, 191, 469, 204}, C::kOpenScriptAtEnd},
      {{484, 260, 497, 273}, C::kAdaptiveStep},
      {{490, 279, 497, 286}, C::kStepFloor},
      {{484, 302, 497, 315}, C::kFixedTemplate},
      {{484, 335, 497, 348}, C::kMagnifyOne},
      {{621, 83, 634, 96}, C::kFrameMarkCross},
      {{655, 19, 668, 32}, C::kDeinterlace},
      {{655, 51, 668, 64}, C::kColorize},
      {{655, 67, 668, 80}, C::kWorkshop},
      {{655, 335, 668, 348}, C::kEmphasize},
      {{655, 351, 668, 364}, C::kFixedAreaEffect},
      {{680, 38, 687, 45}, C::kFieldOrderTop},
      {{716, 38, 723, 45}, C::kFieldOrderBottom},
      {{734, 51, 741, 58}, C::kSecondColorMode},
      {{766, 67, 773, 74}, C::kWorkshopOptionA},
      {{766, 80, 773, 87}, C::kSecondVideo},
      {{766, 93, 773, 100}, C::kWorkshopColorPanel},
      {{766, 106, 773, 113}, C::kWorkshopOptionB},
      {{766, 119, 773, 126}, C::kWorkshopOverlayPanel},
      {{774, 335, 787, 348}, C::kMagnifyTwo},
      {{780, 354, 787, 361}, C::kMagnifyVariantRim},
      {{780, 365, 787, 372}, C::kMagnifyVariantSoft},
      {{804, 41, 811, 48}, C::kColorModeOptionB},
      {{804, 51, 811, 58}, C::kStillImage},
      {{872, 51, 879, 58}, C::kColorModeOptionA},
  };
  return crosses;
}

// Each entry gives a rectangle, the StartFrameWhen condition and a colour. Red frames surround a
// whole method row or a background; yellow ones surround a part of it, such as its overlay tile or
// variant.
const std::vector<StartFrame>& startFrames() {
  // Method frames reach one row above and below the areas they surround. For example, kGroup0 at
  // 19,81..192,115 encloses areas 18 and 19, which cover rows 82..114. Background frames grow by
  // one pixel on all four sides of areas 51 to 54. kGroup4 and kGroup5 share the rectangle that
  // spans areas 28 and 29.
  static const std::vector<StartFrame> frames{
      {{19, 81, 192, 115}, F::kGroup0, kStartRed},
      {{19, 127, 192, 161}, F::kGroup1, kStartRed},
      {{19, 173, 192, 207}, F::kGroup2, kStartRed},
      {{158, 173, 192, 207}, F::kBlockMatcher, kStartYellow},
      {{579, 54, 615, 96}, F::kFrameMark, kStartRed},
      {{19, 220, 192, 254}, F::kGroup3, kStartRed},
      {{158, 220, 192, 237}, F::kVariant0, kStartYellow},
      {{158, 238, 192, 254}, F::kVariant1, kStartYellow},
      {{17, 377, 211, 427}, F::kGroup4, kStartRed},
      {{17, 377, 211, 427}, F::kGroup5, kStartRed},
      {{167, 377, 211, 427}, F::kGroup5Zoom, kStartYellow},
      {{19, 81, 51, 115}, F::kOverlay0, kStartYellow},
      {{19, 127, 51, 161}, F::kOverlay1, kStartYellow},
      {{19, 173, 51, 207}, F::kOverlay2, kStartYellow},
      {{19, 220, 51, 254}, F::kOverlay3, kStartYellow},
      {{242, 81, 418, 115}, F::kBackground0, kStartRed},
      {{242, 127, 418, 161}, F::kBackground1, kStartRed},
      {{242, 173, 418, 207}, F::kBackground2, kStartRed},
      {{242, 220, 418, 254}, F::kBackground3, kStartRed},
      {{191, 173, 210, 207}, F::kLineSearch, kStartYellow},
  };
  // Every caller gets the same vector, filled on the first call.
  return frames;
}

// One square for each zoom step of 1 to 6 percent, in the order of the six number-46 areas.
const std::vector<StartZoomSquare>& startZoomSquares() {
  // Per entry: a float f, its mirror 2 - f, two doubles 0.001 below and above f, an outer 10-pixel
  // square set 2 pixels inside its area, a 2-pixel square at that square's middle, and a colour.
  // For example, 1.03f gives 0.97f, 1.029 and 1.031 with outer square 262..271 and inner 266..267.
  // The colours run red, orange, green, green, orange, red.
  static const std::vector<StartZoomSquare> squares{
      {1.01f, 0.99f, 1.009, 1.011, {230, 294, 239, 303}, {234, 298, 235, 299}, kStartRed},
      {1.02f, 0.98f, 1.019, 1.021, {246, 294, 255, 303}, {250, 298, 251, 299}, kStartOrange},
      {1.03f, 0.97f, 1.029, 1.031, {262, 294, 271, 303}, {266, 298, 267, 299}, kStartGreen},
      {1.04f, 0.96f, 1.039, 1.041, {278, 294, 287, 303}, {282, 298, 283, 299}, kStartGreen},
      {1.05f, 0.95f, 1.049, 1.051, {294, 294, 303, 303}, {298, 298, 299, 299}, kStartOrange},
      {1.06f, 0.94f, 1.059, 1.061, {310, 294, 319, 303}, {314, 298, 315, 299}, kStartRed},
  };
  // Every caller gets the same vector, filled on the first call.
  return squares;
}

// Each entry: rectangle, text style, English text, German text.
const std::vector<StartText>& startTexts() {
  // Labels that read the same in both languages, such as the title and the language heading,
  // repeat one string in both slots.
  static const std::vector<StartText> texts{
      {{8, 13, 80, 38}, T::kSmall, "Guides\n(PDF)", "Anleitungen\n(PDF)"},
      {{19, 41, 232, 63}, T::kTitle, "Zelkova Vovudi", "Zelkova Vovudi"},
      {{236, 45, 420, 62}, T::kTagline, "follows one object through a video",
       "folgt einem Objekt durch ein Video"},
      {{425, 3, 645, 48}, T::kBody,
       "1. Choose what to do on the left.\n2. Tick the options you need.\n"
       "3. Click START or press any key.",
       "1. Links wählen, was geschehen soll.\n2. Gewünschte Optionen ankreuzen.\n"
       "3. START klicken oder eine Taste drücken."},
      {{19, 66, 212, 79}, T::kHeading, "Tracking method", "Verfolgungsmethode"},
      {{243, 66, 417, 79}, T::kHeading, "Stabilization background", "Hintergrund beim Stabilisieren"},
      {{472, 70, 559, 80}, T::kSmall, "Sprache · Language", "Sprache · Language"},
      {{456, 128, 645, 141}, T::kHeading, "Output", "Ausgabe"},
      {{456, 144, 645, 156}, T::kSmall, "result video (thresh.avi):", "Ergebnisvideo (thresh.avi):"},
      {{655, 4, 956, 16}, T::kHeading, "Video input", "Videoeingabe"},
      {{655, 36, 678, 47}, T::kSmall, "field", "Feld"},
      {{671, 82, 762, 128}, T::kSmall, "filters and overlays on single frames; saves result.bmp",
       "Filter und Overlays auf Einzelbildern; speichert result.bmp"},
      {{220, 277, 330, 290}, T::kSmall, "zoom step per frame", "Zoomschritt pro Bild"},
      {{655, 140, 956, 154}, T::kHeading, "What the choices do", "Was die Auswahl bewirkt"},
      {{655, 158, 956, 312}, T::kBody,
       "Tracking writes the object's path to x.txt and y.txt and a script, video.avs, "
       "that keeps the object still.\n"
       "Overlay lays a picture of your choice over the object.\n"
       "Effects follow the object; emphasize and colorize need the grey match.\n"
       "Stabilization measures the shake of a reference area.\n"
       "The workshop filters single frames.\n"
       "The reminder is a mark for your own notes; it does not change the run.",
       "Die Verfolgung schreibt den Weg des Objekts in x.txt und y.txt und ein Skript, "
       "video.avs, das das Objekt ruhig hält.\n"
       "Overlay legt ein Bild Ihrer Wahl über das Objekt.\n"
       "Effekte folgen dem Objekt; Betonen und Einfärben brauchen die Grausuche.\n"
       "Stabilisieren misst das Wackeln einer Referenzfläche.\n"
       "Die Werkstatt filtert Einzelbilder.\n"
       "Der Merker ist ein Zeichen für Ihre eigenen Notizen; er ändert den Lauf nicht."},
      {{655, 318, 956, 331}, T::kHeading, "Effects on the tracked object",
       "Effekte am verfolgten Objekt"},
      {{17, 431, 211, 462}, T::kSmall, "writes x.txt, y.txt and video.avs",
       "schreibt x.txt, y.txt und video.avs"},
      {{456, 384, 956, 426}, T::kBody,
       "Red frame: the chosen method.  Yellow frame: its variant or the overlay.\n"
       "A cross: the option is on.",
       "Roter Rahmen: die gewählte Methode.  Gelber Rahmen: ihre Variante oder das Overlay.\n"
       "Ein Kreuz: die Option ist an."},
      {{456, 446, 956, 460}, T::kSmall, "Zelkova Vovudi · the Zelkova Vovudi developers",
       "Zelkova Vovudi · the Zelkova Vovudi developers"},
  };
  // Every caller gets the same vector, filled on the first call.
  return texts;
}

// Seven background panel rectangles, listed with the group of controls each one holds.
const std::vector<StartRect>& startPanels() {
  static const std::vector<StartRect> panels{
      {8, 62, 216, 318},    // tracking methods and their options
      {234, 62, 426, 258},  // stabilization backgrounds
      {450, 114, 646, 258}, // output and start
      {650, 2, 958, 132},   // video input, colour modes, workshop
      {650, 136, 958, 312}, // what the choices do
      {326, 334, 958, 377}, // effects
      {8, 372, 448, 464},   // stabilization
  };
  // Every caller gets the same vector, filled on the first call.
  return panels;
}

// clang-format on
}  // namespace zv
