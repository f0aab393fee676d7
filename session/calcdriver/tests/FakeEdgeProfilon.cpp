// A stand-in for the channel calculation library that turns one edge distance into a
// utilisation, so that the optimisation's trials can be followed exactly. Set through the
// environment:
//   ANKORADE_FAKE_EDGE       the edge that decides: c11, c12, c21 or c22
//   ANKORADE_FAKE_EDGE_MAP   points "E:U;E:U;..." in ascending E; the utilisation between two
//                            points is interpolated linearly, outside them the end value holds
//   ANKORADE_FAKE_EDGE_CODE  the code calc returns (default 0; the buffer is then left as it is)
//   ANKORADE_FAKE_EDGE_LOG   a file that receives one line per call: the edge, or "all <edge>"
// Every calculated result gets one load position whose utilisation is that value.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "PraxorParameter.h"
#include "Results.h"

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

double Edge(const TGeometry& g) {
    const std::string edge = Env("ANKORADE_FAKE_EDGE");
    if (edge == "c12") return g.C1_2Schiene();
    if (edge == "c21") return g.C2_1Schiene();
    if (edge == "c22") return g.C2_2Schiene();
    return g.C1_1Schiene();
}

double Utilisation(double e) {
    std::vector<std::pair<double, double>> points;
    const std::string map = Env("ANKORADE_FAKE_EDGE_MAP");
    size_t start = 0;
    while (start < map.size()) {
        size_t end = map.find(';', start);
        if (end == std::string::npos) end = map.size();
        const std::string item = map.substr(start, end - start);
        const size_t colon = item.find(':');
        if (colon != std::string::npos)
            points.emplace_back(std::strtod(item.c_str(), nullptr),
                                std::strtod(item.c_str() + colon + 1, nullptr));
        start = end + 1;
    }
    if (points.empty()) return 0;
    if (e <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto [e0, u0] = points[i - 1];
        const auto [e1, u1] = points[i];
        if (e <= e1) return u0 + (u1 - u0) * (e - e0) / (e1 - e0);
    }
    return points.back().second;
}

void Log(const std::string& line) {
    const std::string path = Env("ANKORADE_FAKE_EDGE_LOG");
    if (path.empty()) return;
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

void SetUtilisation(TResult& result, bool european, double u) {
    result.Clear();
    result.SetErrorValue(0);
    TCustomLaststellung* lp =
        european ? static_cast<TCustomLaststellung*>(result.Laststellungslist().NewLaststellungEU())
                 : result.Laststellungslist().NewLaststellungUS();
    if (european) {
        static_cast<TLaststellungEU*>(lp)->DynamicNW().SetEta(u);
    } else {
        static_cast<TLaststellungUS*>(lp)->DynamicNW().SetEta(u);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t calc(AnkHandoverBuffer* buffer, int32_t index) {
    TMemoryStream stream;
    if (!ReadHandoverBuffer(buffer, stream)) return ANK_PROFILON_STREAM_UNREADABLE;
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    if (!position->LoadFromStream(stream)) return ANK_PROFILON_STREAM_UNREADABLE;

    const double e = Edge(position->Geometry());
    char text[64];
    std::snprintf(text, sizeof text, "%s%g", index < 0 ? "all " : "", e);
    Log(text);
    const int32_t code = std::atoi(Env("ANKORADE_FAKE_EDGE_CODE").c_str());
    if (code != 0) return code;

    const double u = Utilisation(e);
    const bool european = position->ProductMode() == pmEurope;
    TResultList& results = position->Results();
    for (int i = 0; i < results.Count(); ++i)
        if (index < 0 || i == index) SetUtilisation(*results.Items(i), european, u);
    TMemoryStream answer;
    if (!position->SaveToStream(answer)) return ANK_PROFILON_CALCULATION_ERROR;
    return WriteHandoverBuffer(buffer, answer) ? ANK_PROFILON_OK : ANK_PROFILON_CALCULATION_ERROR;
}
