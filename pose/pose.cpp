// The pose module: the landmark model run by OpenCV's dnn module in two passes.
// The first pass looks at the whole photo (or at a crop aligned on the axis the
// caller gives); where it finds no body, or none that holds the point the caller
// pointed at, it looks at squares of the photo (along its long side, round the
// point). The second pass looks at the crop a body's points give, square,
// centred on the hips and turned so that the body stands upright in it, as the
// model expects: at once for every body a look sees, so that two looks that cut
// one body differently are known for the same body, and the chosen body's is the
// proposal. Following a body along a clip (Request::track), the model runs once,
// on the crop the previous frame's hips and shoulders give.
#include "pose/pose.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

#include "pose/search_plan.h"

namespace kintora::pose {
namespace {

constexpr int kInputSide = 256;
// The model's 39 points: the 33 landmarks, then points that place the body (33:
// the centre of the hips, 34: a point whose distance from it is the radius of a
// circle round the whole body, in the direction of the head).
constexpr int kModelPoints = 39;
constexpr int kBodyCentre = 33;
constexpr int kBodyExtent = 34;
constexpr double kPresenceThreshold = 0.5;
// The crop round the body's circle is this much wider than the circle. Wider than
// the 1.25 the model was trained with: on the hand-marked basketball1.png and its
// copies (see the README) 1.25 put the median joint 5-8 % of the torso from the
// hand's points, 1.5 4-5.5 %.
constexpr double kCropMargin = 1.5;
// The radius of the body's circle in lengths of the trunk (hip centre to shoulder
// centre), for a crop made from an axis: an adult's hip-to-crown and hip-to-sole
// lengths are both under 1.9 trunk lengths.
constexpr double kRadiusPerTrunk = 1.9;
// Photos are reduced (by area) to this longest side before the crops are cut, so
// that a crop never samples a large photo sparsely.
constexpr int kWorkingSide = 1024;

// A square of the photo: its centre, its side, and the body's up direction in it.
struct Crop {
    cv::Point2d centre;
    double side = 0;
    cv::Point2d up{0, -1};
};

struct Pass {
    std::array<cv::Point2d, kModelPoints> points;
    std::array<double, kModelPoints> visibility{};
    double presence = 0;
};

std::mutex& netMutex() {
    static std::mutex m;
    return m;
}
struct LoadedNet {
    std::string path;
    cv::dnn::Net net;
};
std::optional<LoadedNet>& loadedNet() {
    static std::optional<LoadedNet> net;
    return net;
}

double sigmoid(double v) { return 1 / (1 + std::exp(-v)); }

// An engine's message on one line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The crop's own right and down directions in the photo.
cv::Point2d rightOf(const Crop& c) { return {-c.up.y, c.up.x}; }
cv::Point2d downOf(const Crop& c) { return -c.up; }

// Where the crop's point (x, y), in the model's input pixels, lies on the photo.
cv::Point2d toPhoto(const Crop& c, double x, double y) {
    const double scale = c.side / kInputSide;
    const cv::Point2d origin = c.centre - 0.5 * c.side * (rightOf(c) + downOf(c));
    return origin + x * scale * rightOf(c) + y * scale * downOf(c);
}

std::string installedModelPath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&installedModelPath), &info) == 0 || !info.dli_fname)
        return {};
    // lib/kintora/modules/libkintora_pose.so -> share/kintora/models/
    const std::filesystem::path module = std::filesystem::absolute(info.dli_fname);
    const auto prefix = module.parent_path().parent_path().parent_path().parent_path();
    return (prefix / "share" / "kintora" / "models" / KINTORA_POSE_MODEL_FILE).lexically_normal();
}

void unloadModel() {
    std::lock_guard guard(netMutex());
    loadedNet().reset();
}

// The network for the model file, read on first use. Called with netMutex held.
cv::dnn::Net* network(const std::string& path, Result& result) {
    auto& loaded = loadedNet();
    if (loaded && loaded->path == path) return &loaded->net;
    loaded.reset();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.error = Error::ModelMissing;
        result.message = "the pose model " + path + " is missing";
        return nullptr;
    }
    try {
        cv::dnn::Net net = cv::dnn::readNetFromONNX(path);
        if (net.empty()) throw std::runtime_error("no layers");
        net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        loaded = LoadedNet{path, std::move(net)};
        return &loaded->net;
    } catch (const std::exception& e) {
        result.error = Error::ModelUnreadable;
        result.message = "the pose model " + path + " cannot be read: " + oneLine(e.what());
        return nullptr;
    }
}

Pass run(cv::dnn::Net& net, const cv::Mat& image, const Crop& crop) {
    // The affine map from the input's pixel centres to the photo's.
    const double scale = crop.side / kInputSide;
    const cv::Point2d r = rightOf(crop) * scale, d = downOf(crop) * scale;
    const cv::Point2d o = toPhoto(crop, 0.5, 0.5) - cv::Point2d(0.5, 0.5);
    const cv::Matx23d map(r.x, d.x, o.x, r.y, d.y, o.y);
    cv::Mat input;
    cv::warpAffine(image, input, map, cv::Size(kInputSide, kInputSide),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar());
    net.setInput(cv::dnn::blobFromImage(input, 1.0 / 255, cv::Size(), cv::Scalar(), false, false),
                 "image");
    std::vector<cv::Mat> outputs;
    net.forward(outputs, std::vector<cv::String>{"landmarks", "presence"});
    if (outputs.size() != 2 || outputs[0].total() != kModelPoints * 5 || outputs[1].total() != 1)
        throw std::runtime_error("the model's outputs are not those of a pose landmark model");
    const float* values = outputs[0].ptr<float>();
    Pass pass;
    for (int i = 0; i < kModelPoints; ++i) {
        pass.points[i] = toPhoto(crop, values[5 * i], values[5 * i + 1]);
        pass.visibility[i] = sigmoid(values[5 * i + 3]);
    }
    pass.presence = outputs[1].ptr<float>()[0];
    return pass;
}

// A crop whose centre lies within the photo's own size of the photo and whose
// side is more than a pixel and at most ten times the photo's longest side: what
// lies further out holds no body the model could see.
bool reasonable(const Crop& crop, const cv::Mat& image) {
    const double longest = std::max(image.cols, image.rows);
    return std::isfinite(crop.centre.x) && std::isfinite(crop.centre.y) &&
           std::abs(crop.centre.x - image.cols / 2.0) <= 2 * longest &&
           std::abs(crop.centre.y - image.rows / 2.0) <= 2 * longest && crop.side > 1 &&
           crop.side <= 10 * longest;
}

// The second pass's crop: round the body's circle the first pass found, turned so
// that its centre-to-extent direction points up.
std::optional<Crop> cropFromPass(const Pass& pass, const cv::Mat& image) {
    const cv::Point2d centre = pass.points[kBodyCentre];
    const cv::Point2d toExtent = pass.points[kBodyExtent] - centre;
    const double radius = std::hypot(toExtent.x, toExtent.y);
    if (!(radius > 1)) return std::nullopt;
    const Crop crop{centre, 2 * radius * kCropMargin, toExtent / radius};
    return reasonable(crop, image) ? std::optional(crop) : std::nullopt;
}

std::optional<Crop> cropFromAxis(const Axis& axis, double sx, double sy, const cv::Mat& image,
                                 double sidePerTrunk = 2 * kRadiusPerTrunk * kCropMargin) {
    const cv::Point2d hip(axis.hipCentre.x / sx, axis.hipCentre.y / sy);
    const cv::Point2d shoulder(axis.shoulderCentre.x / sx, axis.shoulderCentre.y / sy);
    const cv::Point2d trunk = shoulder - hip;
    const double length = std::hypot(trunk.x, trunk.y);
    if (!(length > 1) || !std::isfinite(length)) return std::nullopt;
    const Crop crop{hip, sidePerTrunk * length, trunk / length};
    return reasonable(crop, image) ? std::optional(crop) : std::nullopt;
}

bool cancelled(const Request& request) {
    return request.cancel && request.cancel->load(std::memory_order_relaxed);
}

search::Body bodyOf(const Pass& pass) {
    const cv::Point2d centre = pass.points[kBodyCentre];
    const cv::Point2d toExtent = pass.points[kBodyExtent] - centre;
    return {{centre.x, centre.y}, std::hypot(toExtent.x, toExtent.y), pass.presence};
}

// The model's runs on the looks of the search's plan (search_plan.h): the distinct
// bodies they saw, each with the pass that saw it best and the pass at the crop
// that pass gives (the second pass, run as soon as the body is seen, so that two
// looks that cut one body differently are known for the same body).
class Search {
public:
    Search(cv::dnn::Net& net, const cv::Mat& image, const Request& request)
        : net_(net), image_(image), request_(request) {}

    // Runs a pass on the crop, and one on the crop of the body it saw; false when
    // the request was cancelled first.
    bool look(const Crop& crop) {
        if (cancelled(request_)) return false;
        Pass pass = run(net_, image_, crop);
        if (pass.presence > highest_) highest_ = pass.presence;
        if (pass.presence < kPresenceThreshold) return true;
        const auto ownCrop = cropFromPass(pass, image_);
        if (!ownCrop) return true;
        if (cancelled(request_)) return false;
        add(pass, run(net_, image_, *ownCrop));
        return true;
    }
    const std::vector<Pass>& passes() const { return passes_; }
    // The pass at the crop passes()[i] gives.
    const std::vector<Pass>& ownPasses() const { return own_; }
    const std::vector<search::Body>& bodies() const { return bodies_; }
    double highestPresence() const { return highest_; }

private:
    void add(const Pass& pass, const Pass& own) {
        const search::Sighting sighting{bodyOf(pass), bodyOf(own)};
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            if (search::sameBody(search::Sighting{bodies_[i], bodyOf(own_[i])}, sighting)) {
                if (pass.presence > passes_[i].presence)
                    passes_[i] = pass, own_[i] = own, bodies_[i] = sighting.first;
                return;
            }
        passes_.push_back(pass);
        own_.push_back(own);
        bodies_.push_back(sighting.first);
    }

    cv::dnn::Net& net_;
    const cv::Mat& image_;
    const Request& request_;
    std::vector<Pass> passes_, own_;
    std::vector<search::Body> bodies_;
    double highest_ = 0;
};

Result cancelledResult() {
    Result result;
    result.error = Error::Cancelled;
    result.message = "cancelled";
    return result;
}

// Why the request cannot be proposed for before the model runs, if it cannot: no
// pixels or too many, or a point on the person outside the photo.
std::optional<Result> refusal(const Request& request) {
    const Photo& photo = request.photo;
    Result result;
    result.error = Error::BadPhoto;
    if (!photo.rgb || photo.width <= 0 || photo.height <= 0 ||
        photo.bytesPerLine < static_cast<std::size_t>(photo.width) * 3 ||
        static_cast<std::int64_t>(photo.width) * photo.height > kMaxPixels) {
        result.message = "the photo has no pixels or too many";
        return result;
    }
    if (request.person && !(std::isfinite(request.person->x) && std::isfinite(request.person->y) &&
                            request.person->x >= 0 && request.person->x <= photo.width &&
                            request.person->y >= 0 && request.person->y <= photo.height)) {
        result.message = "the person's point lies outside the photo";
        return result;
    }
    return std::nullopt;
}

// The image the crops are cut from: the photo, reduced (by area) to the working
// side when it is larger.
cv::Mat workingImage(const Photo& photo) {
    const cv::Mat whole(photo.height, photo.width, CV_8UC3, const_cast<std::uint8_t*>(photo.rgb),
                        photo.bytesPerLine);
    const int longest = std::max(photo.width, photo.height);
    if (longest <= kWorkingSide) return whole;
    const double f = double(kWorkingSide) / longest;
    cv::Mat image;
    cv::resize(whole, image,
               cv::Size(std::max(1, int(std::lround(photo.width * f))),
                        std::max(1, int(std::lround(photo.height * f)))),
               0, 0, cv::INTER_AREA);
    return image;
}

// The joints in the photo's pixels, from a pass on the working image.
void setJoints(Result& result, const Pass& pass, double sx, double sy) {
    for (int i = 0; i < kLandmarkCount; ++i)
        result.joints[i] = {{pass.points[i].x * sx, pass.points[i].y * sy}, pass.visibility[i]};
}

// One pass on the crop the previous frame's body gives.
Result tracked(const Request& request, const cv::Mat& image, double sx, double sy) {
    Result result;
    const auto crop = cropFromAxis(*request.track, sx, sy, image, kTrackCropPerTrunk);
    if (!crop) {
        result.error = Error::NoBody;
        result.message = "the tracked body's axis has no length, or lies far outside the photo";
        return result;
    }
    std::lock_guard guard(netMutex());
    const std::string path = request.modelPath.empty() ? installedModelPath() : request.modelPath;
    cv::dnn::Net* net = network(path, result);
    if (!net) return result;
    if (cancelled(request)) return cancelledResult();
    Pass pass;
    try {
        pass = run(*net, image, *crop);
    } catch (const std::exception& e) {
        loadedNet().reset();
        result.error = Error::ModelUnreadable;
        result.message = "the pose model " + path + " does not run: " + oneLine(e.what());
        return result;
    }
    result.presence = pass.presence;
    if (pass.presence < kPresenceThreshold) {
        result.error = Error::NoBody;
        result.message = "the tracked body is lost, confidence " + std::to_string(pass.presence);
        return result;
    }
    setJoints(result, pass, sx, sy);
    return result;
}

Result proposeUnguarded(const Request& request) {
    if (auto refused = refusal(request)) return *refused;
    if (cancelled(request)) return cancelledResult();
    const Photo& photo = request.photo;
    const cv::Mat image = workingImage(photo);
    const double sx = double(photo.width) / image.cols, sy = double(photo.height) / image.rows;

    Result result;
    if (request.track) return tracked(request, image, sx, sy);
    std::optional<Crop> axisCrop;
    if (request.axis) {
        axisCrop = cropFromAxis(*request.axis, sx, sy, image);
        if (!axisCrop) {
            result.error = Error::BadPhoto;
            result.message = "the body's axis has no length, or lies far outside the photo";
            return result;
        }
    }

    std::lock_guard guard(netMutex());
    const std::string path = request.modelPath.empty() ? installedModelPath() : request.modelPath;
    cv::dnn::Net* net = network(path, result);
    if (!net) return result;
    Search searcher(*net, image, request);
    search::Query query{image.cols, image.rows, axisCrop.has_value(), std::nullopt};
    if (request.person) query.person = Point{request.person->x / sx, request.person->y / sy};
    Pass pass;
    try {
        std::vector<search::Step> done;
        while (const auto step = search::next(query, done, searcher.bodies())) {
            const Crop crop = step->look == search::Look::Axis
                                  ? *axisCrop
                                  : Crop{{step->centre.x, step->centre.y}, step->side};
            if (!searcher.look(crop)) return cancelledResult();
            done.push_back(*step);
        }
        const auto body = search::chosen(query, searcher.bodies());
        const Pass* chosen = body ? &searcher.passes()[*body] : nullptr;
        if (!chosen) {
            result.error = Error::NoBody;
            result.message = "no body in the first pass, confidence " +
                             std::to_string(searcher.highestPresence());
            result.presence = searcher.highestPresence();
            return result;
        }
        pass = searcher.ownPasses()[*body];
        if (pass.presence < kPresenceThreshold) {
            // The second pass lost the body its crop was cut for (a body larger
            // than the photo, cut by its edges): once more, on the crop its own
            // points give.
            if (const auto again = cropFromPass(pass, image)) {
                if (cancelled(request)) return cancelledResult();
                pass = run(*net, image, *again);
            }
        }
        if (searcher.passes().size() > 1) {
            for (const Pass& p : searcher.passes()) {
                const cv::Point2d c =
                    &p == chosen ? pass.points[kBodyCentre] : p.points[kBodyCentre];
                result.bodies.push_back({c.x * sx, c.y * sy});
            }
            std::sort(result.bodies.begin(), result.bodies.end(),
                      [](const Point& a, const Point& b) { return a.x < b.x; });
        }
    } catch (const std::exception& e) {
        // A network that reads but does not run as a landmark model.
        loadedNet().reset();
        result.error = Error::ModelUnreadable;
        result.message = "the pose model " + path + " does not run: " + oneLine(e.what());
        return result;
    }
    result.presence = pass.presence;
    if (pass.presence < kPresenceThreshold) {
        result.error = Error::NoBody;
        result.message = "no body in the second pass, confidence " + std::to_string(pass.presence);
        result.bodies.clear();
        return result;
    }
    setJoints(result, pass, sx, sy);
    return result;
}

Result propose(const Request& request) {
    try {
        return proposeUnguarded(request);
    } catch (const std::exception& e) {
        Result result;
        result.error = Error::BadPhoto;
        result.message = std::string("the photo cannot be processed: ") + oneLine(e.what());
        return result;
    }
}

}  // namespace
}  // namespace kintora::pose

extern "C" __attribute__((visibility("default"))) int kintora_module_version() {
    return kintora::pose::Interface::kVersion;
}

extern "C" __attribute__((visibility("default"))) const void* kintora_module_interface() {
    static const kintora::pose::Interface interface {
        &kintora::pose::propose, &kintora::pose::installedModelPath, &kintora::pose::unloadModel
    };
    return &interface;
}
