// Runs the converted pose model as the module does (OpenCV's dnn module) on raw
// inputs, for the converter's test:
//   pose_onnx_run MODEL.onnx IN.f32 OUT.f32
// IN holds 1x3x256x256 floats, OUT receives the 195 landmark values and the
// presence score.
#include <cstdio>
#include <fstream>
#include <opencv2/dnn.hpp>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: pose_onnx_run MODEL.onnx IN.f32 OUT.f32\n", stderr);
        return 2;
    }
    std::vector<float> input(3 * 256 * 256);
    std::ifstream in(argv[2], std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(input.data()),
                 std::streamsize(input.size() * sizeof(float)))) {
        std::fprintf(stderr, "pose_onnx_run: cannot read %s\n", argv[2]);
        return 1;
    }
    cv::dnn::Net net = cv::dnn::readNetFromONNX(argv[1]);
    const int shape[] = {1, 3, 256, 256};
    net.setInput(cv::Mat(4, shape, CV_32F, input.data()), "image");
    std::vector<cv::Mat> outputs;
    net.forward(outputs, std::vector<cv::String>{"landmarks", "presence"});
    std::ofstream out(argv[3], std::ios::binary);
    for (const cv::Mat& m : outputs)
        out.write(reinterpret_cast<const char*>(m.ptr<float>()),
                  std::streamsize(m.total() * sizeof(float)));
    return out ? 0 : 1;
}
