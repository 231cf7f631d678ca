// The plainest program that shows the start bitmap in an OpenCV window, with
// the window flags the program uses: the reference its start-up is measured
// against (bench/startup.sh). It runs until it is ended.
#include <opencv2/highgui.hpp>
#include <opencv2/imgcodecs.hpp>

int main() {
  const cv::Mat image = cv::imread("zelk1.bmp", cv::IMREAD_COLOR);
  if (image.empty()) return 1;
  cv::namedWindow("Zelkova Vovudi", cv::WINDOW_AUTOSIZE | cv::WINDOW_GUI_NORMAL);
  cv::imshow("Zelkova Vovudi", image);
  for (;;) cv::waitKey(10);
}
