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
  std::snprintf(digit, sizeof digit, "%x", nibble);
  return digit;
}

std::string stabilizationSourceLine(const StabilizationScriptOptions& o) {
  std::string line =
      (o.mpeg2InputOn || o.enlargedCanvasOn) ? "clip=directshowsource(\"" : "clip=avisource(\"";
  line += o.videoPath;
  line += o.scriptBackground >= 3 ? "\").converttoyv12\n" : "\").converttorgb32\n";
  return line;
}

// The canvas enlarged by the range of the offsets, with the unshifted video on it.
std::string enlargedCanvasLines(const StabilizationScriptOptions& o) {
  const OffsetRange& r = o.range;
  const float width = static_cast<float>(r.maxX) + o.frameWidth - static_cast<float>(r.minX);
  const float height = static_cast<float>(r.maxY) + o.frameHeight - static_cast<float>(r.minY);
  std::string s = "bla=BlankClip(length=" + num(o.frameCount) + ", width=" + num(width) +
                  ",height=" + num(height) + ", fps=" + num(o.frameRate);
  if (o.scriptBackground == 0)
    s += ", color=$000000)\n";
  else if (o.scriptBackground == 1)
    s += ", color=$ffffff)\n";
  else
    s += ")\n";
  s += "bla2=killaudio(bla)\n";
  s += "bla3=audiodub(bla2,clip)\n";
  s += "clipb=overlay(bla3,clip,x=" + num(r.maxX) + ",y=" + num(r.maxY) +
       ",mode=\"blend\",opacity=1)\n";
  return s;
}

// The white blank clip of the frame size (widened on the enlarged canvas).
std::string whiteBackgroundArguments(const StabilizationScriptOptions& o) {
  const OffsetRange& r = o.range;
  std::string s = "(color=$ffffff,length=" + num(o.frameCount) + ",width=" + num(o.frameWidth);
  s += plus(o.enlargedCanvasOn, r.maxX - r.minX);
  s += ",height=" + num(o.frameHeight);
  s += plus(o.enlargedCanvasOn, r.maxY - r.minY);
  if (!o.enlargedCanvasOn) s += ",pixel_type=\"yv12\"";
  return s + ")";
}

// The eight mirrored copies around the shifted frame.
std::string mirroredTiles(const StabilizationScriptOptions& o) {
  const std::string W = num(o.frameWidth), H = num(o.frameHeight);
  const std::string X = plus(o.enlargedCanvasOn, o.range.maxX);
  const std::string Y = plus(o.enlargedCanvasOn, o.range.maxY);
  std::string s;
  s += "+chr(13)+\"\"\"b=overlay(a,clipf,x=-" + W + X + ",y=0" + Y +
       ",mode=\"blend\",opacity=1)\"\"\"";
  s += "+chr(13)+\"\"\"c=overlay(b,clipfv,x=-" + W + X + ",y=-" + H + Y;
  s += ",mode=\"blend\",opacity=1)\"\"\"+chr(13)+\"\"\"d=overlay(c,clipv,x=0" + X + ",y=-" + H + Y;
  s += ",mode=\"blend\",opacity=1)\"\"\"+chr(13)+\"\"\"e=overlay(d,clipfv,x=" + W + X + ",y=-" + H +
       Y;
  s += ",mode=\"blend\",opacity=1)\"\"\"+chr(13)+\"";
  s += "\"\"f=overlay(e,clipf,x=" + W + X + ",y=0" + Y;
  s += ",mode=\"blend\",opacity=1)\"\"\"+chr(13)+\"\"\"g=overlay(f,clipfv,x=" + W + X + ",y=" + H +
       Y;
  s += ",mode=\"blend\"";
  s += ",opacity=1)\"\"\"+chr(13)+\"\"\"h=overlay(g,clipv,x=0" + X + ",y=" + H + Y;
  s += ",mode=\"blend\",opacity=1)\"\"\"+chr(13)+\"\"\"overlay(h,clipfv";
  s += ",x=-" + W + X + ",y=" + H + Y;
  s += ",mode=\"blend\",opacity=1)\"\"\")\n";
  return s;
}

std::string perFrameLine(const StabilizationScriptOptions& o) {
  std::string s = "ScriptClip(clip";
  if (o.enlargedCanvasOn) s += "b";
  s += ",\"x=(ol_x_offset<0) ? 0:ol_x_offset\"+chr(13)+\"y=(ol_y_offset<0) ? "
       "0:ol_y_offset\"+chr(13)+\"\"\"";
  s += o.scriptBackground == 3 ? "a=overlay(" : "overlay(";
  s += o.backgroundClipName;
  if (o.scriptBackground == 1) s += whiteBackgroundArguments(o);
  s += ",clip,x=0" + plus(o.enlargedCanvasOn, o.range.maxX) + ",y=0" +
       plus(o.enlargedCanvasOn, o.range.maxY) + ",mode=\"blend\",opacity=1)\"\"\"";
  s += o.scriptBackground == 3 ? mirroredTiles(o) : ")\n";
  return s;
}

std::string conditionalReader(const std::string& file, const std::string& variable) {
  return "ConditionalReader(\"" + file + "\", \"" + variable + "\", false)\n";
}

std::string overlayPerFrameLine(const OverlayScriptOptions& o) {
  const std::string resize = o.zoomMode != 0 ? ".bicubicresize(rex,rey)" : "";
  std::string s = "ScriptClip(clip,\"x=ol_x_offset\"+chr(13)+\"y=ol_y_offset\"+chr(13)+";
  if (o.zoomMode != 0) s += "\"rexx=rex\"+chr(13)+\"reyy=rey\"+chr(13)+";
  s += "\"\"\"";
  s += "overlay(clip,ims" + resize + ",mask=ShowAlpha(maskclip" + resize;
  s += "),mode=\"blend\",opacity=" + num(o.overlayOpacity * 0.01);
  s += ")\"\"\"";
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
  for (int x : offsetsX) r.maxX = std::max(r.maxX, x), r.minX = std::min(r.minX, x);
  for (int y : offsetsY) r.maxY = std::max(r.maxY, y), r.minY = std::min(r.minY, y);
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
  std::string s = o.mpeg2InputOn ? "clip=directshowsource(\"" : "clip=avisource(\"";
  s += o.videoPath + "\").converttorgb32\n";
  s += "ims=imagesource(\"" + o.overlayImagePath + "\")\n";
  s += "maskclip = ColorKeyMask((ims.converttorgb32), $";
  for (int channel : {o.keyRed, o.keyGreen, o.keyBlue})
    s += hexDigit(channel / 16) + hexDigit(channel % 16);
  s += "," + num(o.keyTolerance) + ")\n";
  s += overlayPerFrameLine(o);
  s += conditionalReader("x.txt", "ol_x_offset");
  s += conditionalReader("y.txt", "ol_y_offset");
  if (o.zoomMode != 0) {
    s += conditionalReader("rex.txt", "rex");
    s += conditionalReader("rey.txt", "rey");
  }
  return s;
}

std::string sizeFileText(const int* track, std::size_t count, int lastFrameIndex) {
  const auto entry = [track, count](int i) {
    if (i < 0 || count == 0) return 0;
    return track[std::min<size_t>(static_cast<size_t>(i), count - 1)];
  };
  std::string s = "type int\ndefault 0\n";
  for (int i = 0; i < lastFrameIndex; ++i) s += num(i) + " " + num(entry(i)) + "\n";
  s += num(lastFrameIndex) + " " + num(entry(lastFrameIndex - 1)) + "\n";
  return s;
}

}  // namespace zv
