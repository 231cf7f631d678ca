/*
 * Builds the frame-server scripts as text from plain option structs, with one small builder per
 * script line or call. stabilizationScript chains the source line, the enlarged canvas when it is
 * on, three flipped copies and a ScriptClip that overlays the clip at the per-frame offsets read
 * from x.txt and y.txt. overlayScript does the same for a colour-keyed image, resized per frame
 * from rex.txt and rey.txt when it follows the size. Numbers go through formatScriptNumber so that
 * they print alike everywhere.
 */
#include "script/script_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace zv {

namespace {

std::string num(int value) {
  return std::to_string(value);
}
std::string num(double value) {
  return formatScriptNumber(value);
}

// "+" and the value, written only on the enlarged canvas.
std::string plus(int enlargedCanvasOn, int value) {
  return enlargedCanvasOn ? "+" + num(value) : "";
}

std::string hexDigit(int nibble) {
  char digit[8];
  // Takes one value 0..15 and gives its lower-case hex digit; a key channel of 200 becomes "c"
  // then "8".
  std::snprintf(digit, sizeof digit, "%x", nibble);
  return digit;
}

std::string stabilizationSourceLine(const StabilizationScriptOptions& o) {
  std::string line =
      (o.mpeg2InputOn || o.enlargedCanvasOn) ? R"(clip=directshowsource(")" : R"(clip=avisource(")";
  line += o.videoPath;
  line += o.scriptBackground >= 3 ? R"(").converttoyv12)" : R"(").converttorgb32)";
  return line + "\n";
}

// One overlay call, blended: [name=]overlay(arguments,mode="blend",opacity=...).
std::string overlayCall(const std::string& name, const std::string& arguments,
                        const std::string& opacity = "1") {
  const std::string assignment = name.empty() ? "" : name + "=";
  return assignment + "overlay(" + arguments + R"(,mode="blend",opacity=)" + opacity + ")";
}

// A statement of a per-frame script, in the frame server's triple quotes.
std::string tripleQuoted(const std::string& statement) {
  return R"(""")" + statement + R"(""")";
}

// The canvas enlarged by the range of the offsets, with the unshifted video on it.
std::string enlargedCanvasLines(const StabilizationScriptOptions& o) {
  const OffsetRange& r = o.range;
  // Example: a 640 wide frame with x offsets from -3 to 5 gives a canvas 648 wide, and the
  // unshifted video is laid on it at x=5.
  const float width = static_cast<float>(r.maxX) + o.frameWidth - static_cast<float>(r.minX);
  const float height = static_cast<float>(r.maxY) + o.frameHeight - static_cast<float>(r.minY);
  std::string s = "bla=BlankClip(length=" + num(o.frameCount) + ", width=" + num(width) +
                  ",height=" + num(height) + ", fps=" + num(o.frameRate);
  // Background 0 is black and 1 is white; any other value leaves BlankClip's own colour.
  if (o.scriptBackground == 0)
    s += ", color=$000000)\n";
  else if (o.scriptBackground == 1)
    s += ", color=$ffffff)\n";
  else
    s += ")\n";
  s += "bla2=killaudio(bla)\n";
  s += "bla3=audiodub(bla2,clip)\n";
  s += overlayCall("clipb", "bla3,clip,x=" + num(r.maxX) + ",y=" + num(r.maxY)) + "\n";
  return s;
}

// The white blank clip of the frame size (widened on the enlarged canvas).
std::string whiteBackgroundArguments(const StabilizationScriptOptions& o) {
  const OffsetRange& r = o.range;
  std::string s = "(color=$ffffff,length=" + num(o.frameCount) + ",width=" + num(o.frameWidth);
  s += plus(o.enlargedCanvasOn, r.maxX - r.minX);
  s += ",height=" + num(o.frameHeight);
  s += plus(o.enlargedCanvasOn, r.maxY - r.minY);
  // The yv12 pixel type is asked for only at the plain frame size.
  if (!o.enlargedCanvasOn) s += R"(,pixel_type="yv12")";
  return s + ")";
}

// The eight mirrored copies around the shifted frame, each laid over the
// previous result.
std::string mirroredTiles(const StabilizationScriptOptions& o) {
  const std::string W = num(o.frameWidth), H = num(o.frameHeight);
  const std::string X = plus(o.enlargedCanvasOn, o.range.maxX);
  const std::string Y = plus(o.enlargedCanvasOn, o.range.maxY);
  // With W "640" and X "+5" these are script expressions such as "-640+5"; without the enlarged
  // canvas X is empty and left is just "-640".
  const std::string left = "-" + W + X, middle = "0" + X, right = W + X;
  const std::string top = "-" + H + Y, centre = "0" + Y, bottom = H + Y;
  struct Tile {
    const char *name, *base, *clip;
    const std::string &x, &y;
  };
  const Tile tiles[] = {{"b", "a", "clipf", left, centre},   {"c", "b", "clipfv", left, top},
                        {"d", "c", "clipv", middle, top},    {"e", "d", "clipfv", right, top},
                        {"f", "e", "clipf", right, centre},  {"g", "f", "clipfv", right, bottom},
                        {"h", "g", "clipv", middle, bottom}, {"", "h", "clipfv", left, bottom}};
  std::string s;
  // Each tile overlays a flipped copy on the previous named result, b on a and so on up to h, and
  // the last call is left unnamed; chr(13) separates the statements of the per-frame script.
  for (const Tile& t : tiles) {
    const std::string arguments = std::string(t.base) + "," + t.clip + ",x=" + t.x + ",y=" + t.y;
    s += "+chr(13)+" + tripleQuoted(overlayCall(t.name, arguments));
  }
  return s + ")\n";
}

std::string perFrameLine(const StabilizationScriptOptions& o) {
  std::string s = o.enlargedCanvasOn ? "ScriptClip(clipb" : "ScriptClip(clip";
  // Negative offsets are clamped to 0 inside the per-frame script.
  s +=
      R"(,"x=(ol_x_offset<0) ? 0:ol_x_offset"+chr(13)+"y=(ol_y_offset<0) ? 0:ol_y_offset"+chr(13)+)";
  std::string background = o.backgroundClipName;
  // Only the white background gets size arguments appended to the background clip name.
  if (o.scriptBackground == 1) background += whiteBackgroundArguments(o);
  const std::string arguments = background + ",clip,x=0" + plus(o.enlargedCanvasOn, o.range.maxX) +
                                ",y=0" + plus(o.enlargedCanvasOn, o.range.maxY);
  // With mirrored tiles this first overlay is named a so that the tiles can build on it; otherwise
  // the ScriptClip closes right after it.
  s += tripleQuoted(overlayCall(o.scriptBackground == 3 ? "a" : "", arguments));
  s += o.scriptBackground == 3 ? mirroredTiles(o) : ")\n";
  return s;
}

std::string conditionalReader(const std::string& file, const std::string& variable) {
  return R"(ConditionalReader(")" + file + R"(", ")" + variable + R"(", false))" + "\n";
}

std::string overlayPerFrameLine(const OverlayScriptOptions& o) {
  // When the overlay follows the size, both the image and its alpha mask are resized to rex by
  // rey.
  const std::string resize = o.overlayFollowsSize ? ".bicubicresize(rex,rey)" : "";
  std::string s = R"(ScriptClip(clip,"x=ol_x_offset"+chr(13)+"y=ol_y_offset"+chr(13)+)";
  if (o.overlayFollowsSize) s += R"("rexx=rex"+chr(13)+"reyy=rey"+chr(13)+)";
  const std::string arguments = "clip,ims" + resize + ",mask=ShowAlpha(maskclip" + resize + ")";
  // Opacity is kept in percent; 75 becomes 0.75.
  s += tripleQuoted(overlayCall("", arguments, num(o.overlayOpacity * 0.01)));
  return s + ")\n";
}

}  // namespace

std::string formatScriptNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

OffsetRange offsetRange(const std::vector<int>& offsetsX, const std::vector<int>& offsetsY) {
  OffsetRange r;
  // Because both ends start at zero, empty lists leave all four at 0; x offsets -3 and 5 give minX
  // -3 and maxX 5.
  for (int x : offsetsX) {
    r.maxX = std::max(r.maxX, x);
    r.minX = std::min(r.minX, x);
  }
  for (int y : offsetsY) {
    r.maxY = std::max(r.maxY, y);
    r.minY = std::min(r.minY, y);
  }
  return r;
}

std::string stabilizationScript(const StabilizationScriptOptions& options) {
  std::string s = stabilizationSourceLine(options);
  if (options.enlargedCanvasOn) s += enlargedCanvasLines(options);
  s += "clipf=fliphorizontal(clip)\n";
  s += "clipfv=flipvertical(clipf)\n";
  s += "clipv=flipvertical(clip)\n";
  s += perFrameLine(options);
  s += conditionalReader("x.txt", "ol_x_offset");
  s += conditionalReader("y.txt", "ol_y_offset");
  return s;
}

std::string overlayScript(const OverlayScriptOptions& o) {
  std::string s = o.mpeg2InputOn ? R"(clip=directshowsource(")" : R"(clip=avisource(")";
  s += o.videoPath + R"(").converttorgb32)" + "\n";
  s += R"(ims=imagesource(")" + o.overlayImagePath + R"("))" + "\n";
  s += "maskclip = ColorKeyMask((ims.converttorgb32), $";
  // Each channel is written as two hex digits, giving the $RRGGBB key colour.
  for (int channel : {o.keyRed, o.keyGreen, o.keyBlue})
    s += hexDigit(channel / 16) + hexDigit(channel % 16);
  s += "," + num(o.keyTolerance) + ")\n";
  s += overlayPerFrameLine(o);
  s += conditionalReader("x.txt", "ol_x_offset");
  s += conditionalReader("y.txt", "ol_y_offset");
  if (o.overlayFollowsSize) {
    s += conditionalReader("rex.txt", "rex");
    s += conditionalReader("rey.txt", "rey");
  }
  return s;
}

std::string sizeFileText(const int* track, std::size_t count, int lastFrameIndex) {
  const auto entry = [track, count](int i) {
    // A negative index or an empty track reads as 0; an index past the end reads the last entry.
    if (i < 0 || count == 0) return 0;
    return track[std::min<size_t>(static_cast<size_t>(i), count - 1)];
  };
  std::string s = "type int\ndefault 0\n";
  for (int i = 0; i < lastFrameIndex; ++i) s += num(i) + " " + num(entry(i)) + "\n";
  // Example: track {5, 7} with lastFrameIndex 3 gives the records 0 5, 1 7, 2 7 and 3 7.
  s += num(lastFrameIndex) + " " + num(entry(lastFrameIndex - 1)) + "\n";
  return s;
}

}  // namespace zv
