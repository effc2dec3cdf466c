// Lumo's rays per second against Embree 3's on the same rays, one thread:
//
//   lumo_embree_bench [WIDTH HEIGHT [COUNT...]]
//
// For each sphere field (bench/sphere_field.h; default 1,000, 10,000, 100,000 and 999,999
// spheres) at WIDTH x HEIGHT (default 1920 x 1080) the rays are one primary ray a pixel and one
// shadow ray toward the light from every primary hit that faces it (as the trace counts them:
// the light within the layer's wideness of the normal), worked out once with lumo's own search.
// Then, each the best of three runs on the calling thread:
//
//   embree   rtcIntersect1 for the primary rays, rtcOccluded1 for the shadow rays, over float
//            spheres (RTC_GEOMETRY_TYPE_SPHERE_POINT) and the floor as two triangles;
//   index    lumo's index on the same rays, no shading: the nearest hit of every primary ray,
//            and for every shadow ray whether anything blocks it before the light (the first
//            blocker found, as the trace of these scenes of opaque objects asks);
//   trace    lumo's whole trace of the picture, shading, reflections and shadows included, its
//            rays counted by the trace itself.
//
// It prints each as millions of rays a second and lumo's over Embree's. Building either index
// is not timed.

#include <embree3/rtcore.h>
#include <pmmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/sphere_field.h"
#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/shading.h"
#include "core/engine/texture.h"
#include "core/engine/trace.h"

namespace {

constexpr double PI_APPROX = 3.1415927;
constexpr int RUNS = 3;

struct RaySet {
    std::vector<RAY> primary;
    std::vector<RAY> shadow;
    std::vector<double> lightDistance;  // per shadow ray
    std::size_t size() const { return primary.size() + shadow.size(); }
};

// The rays of the picture as the trace follows them first: the primary rays, and the shadow ray
// of every primary hit that the light faces.
RaySet RaysOf(const SCENE* scene, const TraceContext& context, int width, int height) {
    RaySet rays;
    const PictureCamera camera = CameraOf(scene, width, scene->aspect);
    const ED_OBJ* light = scene->lights;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const RAY ray = CameraRayThrough(i - width / 2, height / 2 - j, camera);
            rays.primary.push_back(ray);
            const HIT hit = NearestHit(ray, context);
            if (!(hit.distance < MAX_DIST) || light == nullptr) {
                continue;
            }
            VECTOR n = SurfaceNormal(hit);
            if (hit.farRoot == hit.distance) {
                n = VecScale(n, -1.0);
            }
            const VECTOR nn = Normalize(n);
            const VECTOR toL = Normalize(VecSub(light->pos, hit.point));
            const double angle =
                std::fabs(AngleOfCosine(toL.x * nn.x + toL.y * nn.y + toL.z * nn.z));
            if (HeadLayer(hit.object)->wideness * PI_APPROX > angle) {
                const VECTOR gap = VecSub(hit.point, light->pos);
                rays.shadow.push_back(RAY{hit.point, toL});
                rays.lightDistance.push_back(
                    std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z));
            }
        }
    }
    return rays;
}

// The shortest of RUNS runs of task, in seconds.
template <class Task>
double Best(Task task) {
    double best = HUGE_VAL;
    for (int run = 0; run < RUNS; ++run) {
        const auto start = std::chrono::steady_clock::now();
        task();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

class EmbreeScene {
  public:
    explicit EmbreeScene(const SCENE* scene) {
        device_ = rtcNewDevice(nullptr);
        scene_ = rtcNewScene(device_);
        std::vector<const ED_OBJ*> spheres;
        for (const ED_OBJ* o = scene->objects; o != nullptr; o = o->next) {
            if (TypeCode(o->type) == TYPE_SPHERE) {
                spheres.push_back(o);
            }
        }
        RTCGeometry points = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_SPHERE_POINT);
        auto* vertices = static_cast<float*>(
            rtcSetNewGeometryBuffer(points, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT4,
                                    4 * sizeof(float), spheres.size()));
        for (std::size_t s = 0; s < spheres.size(); ++s) {
            vertices[4 * s] = static_cast<float>(spheres[s]->pos.x);
            vertices[4 * s + 1] = static_cast<float>(spheres[s]->pos.y);
            vertices[4 * s + 2] = static_cast<float>(spheres[s]->pos.z);
            vertices[4 * s + 3] = static_cast<float>(spheres[s]->size.x);
        }
        rtcCommitGeometry(points);
        rtcAttachGeometry(scene_, points);
        rtcReleaseGeometry(points);
        // The floor y = 0 as far as any ray can reach it.
        RTCGeometry floor = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
        auto* corners = static_cast<float*>(rtcSetNewGeometryBuffer(
            floor, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), 4));
        const float far = static_cast<float>(2 * MAX_DIST);
        const float quad[12] = {-far, 0, -far, far, 0, -far, far, 0, far, -far, 0, far};
        std::copy(quad, quad + 12, corners);
        auto* triangles = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
            floor, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), 2));
        const unsigned index[6] = {0, 1, 2, 0, 2, 3};
        std::copy(index, index + 6, triangles);
        rtcCommitGeometry(floor);
        rtcAttachGeometry(scene_, floor);
        rtcReleaseGeometry(floor);
        rtcSetSceneBuildQuality(scene_, RTC_BUILD_QUALITY_HIGH);
        rtcCommitScene(scene_);
    }
    ~EmbreeScene() {
        rtcReleaseScene(scene_);
        rtcReleaseDevice(device_);
    }
    EmbreeScene(const EmbreeScene&) = delete;
    EmbreeScene& operator=(const EmbreeScene&) = delete;

    // Hits among the primary rays plus shadow rays blocked, so that no call can be dropped.
    // Denormals flush to zero meanwhile, as Embree asks for its speed; lumo's arithmetic never
    // runs so.
    long long Trace(const RaySet& rays) const {
        const unsigned mxcsr = _mm_getcsr();
        _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
        _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        long long answers = 0;
        for (const RAY& r : rays.primary) {
            RTCRayHit hit{};
            SetRay(&hit.ray, r, MAX_DIST);
            hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
            rtcIntersect1(scene_, &context, &hit);
            answers += hit.hit.geomID != RTC_INVALID_GEOMETRY_ID ? 1 : 0;
        }
        for (std::size_t s = 0; s < rays.shadow.size(); ++s) {
            RTCRay ray{};
            SetRay(&ray, rays.shadow[s], rays.lightDistance[s]);
            rtcOccluded1(scene_, &context, &ray);
            answers += ray.tfar < 0 ? 1 : 0;
        }
        _mm_setcsr(mxcsr);
        return answers;
    }

  private:
    static void SetRay(RTCRay* ray, const RAY& r, double limit) {
        ray->org_x = static_cast<float>(r.o.x);
        ray->org_y = static_cast<float>(r.o.y);
        ray->org_z = static_cast<float>(r.o.z);
        ray->dir_x = static_cast<float>(r.d.x);
        ray->dir_y = static_cast<float>(r.d.y);
        ray->dir_z = static_cast<float>(r.d.z);
        ray->tnear = static_cast<float>(MIN_DIST);
        ray->tfar = static_cast<float>(limit);
        ray->mask = UINT32_MAX;
        ray->flags = 0;
    }

    RTCDevice device_;
    RTCScene scene_;
};

// The same answers from lumo's index: hits among the primary rays (the nearest hit) plus
// shadow rays blocked before the light (the first blocker, as the trace asks for it in these
// scenes of opaque objects).
long long IndexTrace(const TraceContext& context, const RaySet& rays) {
    long long answers = 0;
    for (const RAY& r : rays.primary) {
        answers += NearestHit(r, context).distance < MAX_DIST ? 1 : 0;
    }
    for (std::size_t s = 0; s < rays.shadow.size(); ++s) {
        answers += AnyHitWithin(rays.shadow[s], rays.lightDistance[s], context) ? 1 : 0;
    }
    return answers;
}

// The whole picture traced; the rays the trace counted.
long long WholeTrace(const SCENE* scene, const ObjectIndex& index, int width, int height,
                     double* sum) {
    long long rays = 0;
    const SceneTracer tracer(scene, &index, &rays);
    const PictureCamera camera = CameraOf(scene, width, scene->aspect);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const VECTOR c =
                Trace(CameraRayThrough(i - width / 2, height / 2 - j, camera), 0, tracer.context());
            *sum += c.x + c.y + c.z;
        }
    }
    return rays;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920;
    int height = 1080;
    std::vector<int> counts = {1000, 10000, 100000, 999999};
    if (argc >= 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
        if (width < 1 || height < 1) {
            std::fprintf(stderr, "usage: lumo_embree_bench [WIDTH HEIGHT [COUNT...]]\n");
            return 2;
        }
    }
    if (argc >= 4) {
        counts.clear();
        for (int a = 3; a < argc; ++a) {
            counts.push_back(std::max(1, std::atoi(argv[a])));
        }
    }
    FillLattice();
    std::printf("%d x %d, one thread, M rays/s (best of %d)\n", width, height, RUNS);
    std::printf("%9s %10s %8s %8s %8s %11s %11s\n", "spheres", "rays", "embree", "index", "trace",
                "index/emb", "trace/emb");
    for (int count : counts) {
        HeapAllocator alloc;
        SCENE* scene = SphereField(alloc, count);
        const ObjectIndex index(scene->objects);
        const SceneTracer tracer(scene, &index);
        const RaySet rays = RaysOf(scene, tracer.context(), width, height);
        const EmbreeScene embree(scene);
        long long embreeAnswers = 0;
        long long indexAnswers = 0;
        long long traced = 0;
        double sum = 0;
        const double embreeTime = Best([&] { embreeAnswers = embree.Trace(rays); });
        const double indexTime = Best([&] { indexAnswers = IndexTrace(tracer.context(), rays); });
        const double traceTime =
            Best([&] { traced = WholeTrace(scene, index, width, height, &sum); });
        const double n = static_cast<double>(rays.size());
        const double embreeRate = n / embreeTime * 1e-6;
        const double indexRate = n / indexTime * 1e-6;
        const double traceRate = static_cast<double>(traced) / traceTime * 1e-6;
        std::printf("%9d %10zu %8.2f %8.2f %8.2f %11.2f %11.2f\n", count, rays.size(), embreeRate,
                    indexRate, traceRate, indexRate / embreeRate, traceRate / embreeRate);
        // Float spheres against double ones: the answers agree for all but a few grazing rays.
        std::printf("%9s answers: embree %lld, index %lld (checksum %.6g)\n", "", embreeAnswers,
                    indexAnswers, sum);
        std::fflush(stdout);
        ReleaseScene(alloc, scene);
    }
    return 0;
}
