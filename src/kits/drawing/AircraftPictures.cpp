/*
 * Draws a fixed book of aircraft pictures from outlines, ellipses and lines, with y growing
 * downwards and the ground and water lines running from x 0 to 400. Small helpers give side views
 * a shared body, propeller and wheels; views from above are symmetrical about x 200 and list only
 * the right half of their wings. AircraftPicture builds the whole book on its first call and hands
 * out references into it.
 */
#include "kits/drawing/AircraftPictures.h"

#include <array>
#include <cmath>

namespace sky::drawing {
namespace {

// A fuselage seen from the side: a round nose at `nose`, a straight back that
// rises by `tailLift` into the tail at `tail`.
void SideBody(LinePicture& p, float nose, float tail, float y, float h, float tailLift) {
    // The nose arc has to finish on the back, because the next point continues from there; the
    // outline then runs round the tail and returns along the belly. For the airliner, 325 long and
    // 44 high, the back is level at y 128 until x 300, then climbs to y 110 at the tail.
    std::vector<Vec2> points = ArcPoints({nose + h * 0.7f, y}, {h * 0.7f, h * 0.5f}, 90.0f, 270.0f);
    const float length = tail - nose;
    points.emplace_back(tail - length * 0.2f, y - h * 0.5f);
    points.emplace_back(tail, y - h * 0.5f - tailLift);
    points.emplace_back(tail, y - h * 0.5f - tailLift + h * 0.35f);
    // The belly starts to rise sooner than the back, 0.3 of the length before the tail against
    // 0.2, which tapers the rear.
    points.emplace_back(tail - length * 0.3f, y + h * 0.5f);
    p.Shape(std::move(points));
}

// A two-bladed propeller turning in front of a nose at x, centred on y.
void Propeller(LinePicture& p, float x, float y, float blade) {
    p.Ellipse({x, y}, {7, 9});
    // Each blade's centre is offset by the hub's half height plus its own, so the blade begins
    // where the hub ends: around y 160 a blade of 20 reaches from 151 up to 111.
    p.Ellipse({x - 4, y - 9 - blade}, {4.5f, blade});
    p.Ellipse({x - 4, y + 9 + blade}, {4.5f, blade});
}

// The strut starts at the top of the tyre; leg is the position of its other end and not an offset.
void Wheel(LinePicture& p, Vec2 at, float r, Vec2 leg) {
    p.Circle(at, r);
    p.Line({at.x, at.y - r}, leg);
}

void Waves(LinePicture& p, float y) {
    std::vector<Vec2> points;
    // 81 points 5 apart span x 0 to 400; at 0.08 radians per unit a wave is about 79 long, so some
    // five of them fit.
    for (int i = 0; i <= 80; ++i) {
        const float x = 5.0f * static_cast<float>(i);
        points.emplace_back(x, y + 4.0f * std::sin(x * 0.08f));
    }
    p.Shape(std::move(points), false);
}

LinePicture Airliner() {
    LinePicture p{"airliner", {}};
    SideBody(p, 40, 365, 150, 44, 18);
    p.Poly({{296, 128}, {330, 62}, {356, 62}, {350, 114}});
    p.Ellipse({338, 120}, {26, 6});
    p.Poly({{150, 162}, {240, 162}, {285, 190}, {268, 193}});
    p.Ellipse({200, 178}, {24, 9});
    for (int i = 0; i < 12; ++i) p.Circle({104.0f + 16.0f * static_cast<float>(i), 142}, 4);
    p.Poly({{58, 140}, {76, 134}, {80, 144}, {62, 148}});
    p.Rect({84, 138}, {96, 162});
    p.Cloud({80, 60}, 90).Cloud({300, 255}, 100).Circle({360, 40}, 22);
    return p;
}

LinePicture LightPlane() {
    LinePicture p{"light plane", {}};
    SideBody(p, 60, 340, 160, 40, 22);
    p.Poly({{122, 146}, {180, 146}, {180, 160}, {112, 160}});
    p.Rect({105, 128}, {245, 138});
    p.Line({150, 179}, {215, 138});
    p.Poly({{292, 140}, {318, 96}, {340, 96}, {338, 133}});
    p.Ellipse({318, 138}, {24, 5});
    Propeller(p, 58, 160, 20);
    Wheel(p, {128, 200}, 12, {138, 179});
    Wheel(p, {230, 200}, 12, {222, 176});
    p.Line({0, 214}, {400, 214});
    p.Circle({60, 52}, 24).Cloud({280, 62}, 110);
    return p;
}

LinePicture JetFighter() {
    LinePicture p{"jet fighter", {}};
    p.Poly({{200, 18}, {212, 60}, {216, 120}, {216, 230}, {210, 272}, {190, 272}, {184, 230}, {184, 120}, {188, 60}});
    // The fuselage's right edge is at 216 and its left at 184, so wings that start at x 216 meet
    // it on both sides once mirrored.
    p.MirroredPoly({{216, 120}, {340, 200}, {340, 216}, {216, 202}});
    p.MirroredPoly({{214, 236}, {268, 264}, {268, 276}, {211, 266}});
    p.Ellipse({200, 82}, {8, 22});
    p.MirroredPoly({{296, 172}, {303, 172}, {303, 224}, {296, 224}});
    p.Cloud({75, 60}, 85).Cloud({330, 70}, 70);
    return p;
}

LinePicture Biplane() {
    LinePicture p{"biplane", {}};
    SideBody(p, 70, 330, 160, 36, 20);
    p.Rect({100, 100}, {240, 112});
    p.Rect({105, 176}, {245, 188});
    // The struts run between the facing edges of the two wings, y 112 and 176; moving a wing means
    // moving these ends too.
    p.Line({125, 112}, {125, 176}).Line({220, 112}, {220, 176}).Line({125, 112}, {220, 176});
    p.Circle({180, 133}, 9);
    p.Poly({{290, 150}, {310, 112}, {330, 112}, {330, 148}});
    Propeller(p, 66, 160, 18);
    Wheel(p, {150, 210}, 13, {160, 188});
    p.Line({0, 224}, {400, 224});
    p.Cloud({320, 52}, 100).Cloud({60, 50}, 70);
    return p;
}

LinePicture Helicopter() {
    LinePicture p{"helicopter", {}};
    p.Ellipse({160, 160}, {70, 45});
    p.Poly({{100, 142}, {150, 126}, {158, 160}, {104, 166}});
    p.Rect({166, 138}, {202, 184});
    p.Poly({{226, 145}, {350, 150}, {350, 160}, {226, 176}});
    p.Poly({{338, 151}, {348, 112}, {360, 112}, {360, 160}});
    p.Circle({362, 128}, 17);
    // The mast fills the gap between the rotor's lower edge at y 104 and the cabin's top at 115.
    p.Rect({155, 104}, {165, 115});
    p.Ellipse({160, 99}, {140, 5});
    p.Path({{86, 232}, {242, 232}, {254, 220}});
    p.Line({122, 200}, {112, 232}).Line({198, 201}, {210, 232});
    p.Circle({52, 44}, 22).Cloud({310, 250}, 110);
    return p;
}

LinePicture Seaplane() {
    LinePicture p{"seaplane", {}};
    SideBody(p, 70, 330, 130, 36, 18);
    p.Poly({{122, 118}, {172, 118}, {172, 130}, {114, 130}});
    p.Ellipse({185, 148}, {70, 7});
    p.Poly({{286, 120}, {310, 80}, {328, 80}, {328, 117}});
    Propeller(p, 66, 130, 17);
    p.Poly({{96, 188}, {272, 188}, {288, 197}, {272, 206}, {104, 206}, {90, 198}});
    // From the wing's lower edge at y 155 to the top of the float at 188.
    p.Line({140, 155}, {140, 188}).Line({230, 155}, {230, 188});
    Waves(p, 226);
    p.Circle({350, 44}, 24).Cloud({90, 50}, 80);
    return p;
}

LinePicture Glider() {
    LinePicture p{"glider", {}};
    p.Poly({{200, 58}, {206, 80}, {206, 250}, {200, 264}, {194, 250}, {194, 80}});
    p.MirroredPoly({{206, 110}, {390, 118}, {390, 130}, {206, 134}});
    p.MirroredPoly({{205, 238}, {252, 241}, {252, 250}, {205, 252}});
    p.Ellipse({200, 92}, {4, 14});
    p.Cloud({90, 220}, 110).Cloud({320, 230}, 90).Cloud({300, 40}, 70);
    return p;
}

LinePicture CargoPlane() {
    LinePicture p{"cargo plane", {}};
    SideBody(p, 30, 370, 160, 64, 30);
    // The lower edge at y 128 is the top of the body, 160 less half of 64, so the wing lies on the
    // back.
    p.Rect({150, 118}, {262, 128});
    p.Ellipse({170, 128}, {24, 9});
    p.Ellipse({143, 108}, {4, 18}).Ellipse({143, 148}, {4, 18});
    p.Poly({{300, 127}, {330, 40}, {362, 40}, {360, 116}});
    p.Ellipse({340, 100}, {26, 6});
    p.Poly({{50, 142}, {72, 136}, {76, 148}, {54, 152}});
    p.Poly({{285, 180}, {330, 148}, {337, 156}, {292, 188}});
    // Wheel centres are one radius below the belly at y 192, so each tyre touches it.
    p.Circle({150, 202}, 10).Circle({178, 202}, 10).Circle({62, 200}, 8);
    p.Cloud({90, 50}, 90).Circle({260, 40}, 20);
    return p;
}

LinePicture BusinessJet() {
    LinePicture p{"business jet", {}};
    SideBody(p, 50, 340, 170, 34, 14);
    p.Poly({{292, 154}, {330, 96}, {350, 96}, {334, 151}});
    p.Ellipse({338, 95}, {30, 5});
    p.Ellipse({284, 148}, {26, 9});
    p.Poly({{150, 182}, {230, 182}, {270, 205}, {255, 208}});
    for (int i = 0; i < 6; ++i) p.Ellipse({110.0f + 20.0f * static_cast<float>(i), 166}, {5, 6});
    p.Poly({{66, 163}, {82, 157}, {86, 167}, {70, 171}});
    p.Cloud({90, 70}, 100).Cloud({260, 255}, 120);
    return p;
}

LinePicture Supersonic() {
    LinePicture p{"supersonic jet", {}};
    p.Poly({{200, 14}, {207, 60}, {208, 272}, {192, 272}, {193, 60}});
    p.MirroredPoly({{208, 130}, {230, 152}, {320, 240}, {320, 262}, {208, 262}});
    p.MirroredPoly({{240, 242}, {252, 242}, {252, 280}, {240, 280}});
    p.Ellipse({200, 55}, {4, 10});
    p.Line({200, 200}, {200, 272});
    p.Cloud({80, 70}, 90).Cloud({330, 90}, 70);
    return p;
}

LinePicture StuntPlane() {
    LinePicture p{"stunt plane", {}};
    p.Poly({{190, 62}, {210, 62}, {214, 120}, {206, 250}, {194, 250}, {186, 120}});
    p.MirroredPoly({{212, 100}, {360, 100}, {366, 108}, {366, 140}, {360, 148}, {212, 148}});
    p.MirroredPoly({{296, 100}, {318, 100}, {318, 148}, {296, 148}});
    p.MirroredPoly({{204, 220}, {260, 224}, {260, 240}, {202, 244}});
    p.Ellipse({200, 52}, {50, 6});
    p.Circle({200, 58}, 8);
    p.Circle({200, 150}, 10);
    p.Cloud({70, 230}, 90).Cloud({330, 250}, 80);
    return p;
}

LinePicture SpaceShuttle() {
    LinePicture p{"space shuttle", {}};
    // With no tail lift the back stays level at y 137 right to the tail.
    SideBody(p, 40, 330, 160, 46, 0);
    p.Poly({{170, 183}, {292, 183}, {330, 202}, {236, 202}});
    p.Poly({{262, 137}, {300, 68}, {324, 68}, {330, 137}});
    p.Poly({{330, 146}, {356, 138}, {356, 158}, {330, 156}});
    p.Poly({{330, 164}, {356, 160}, {356, 180}, {330, 178}});
    p.Poly({{66, 148}, {86, 142}, {90, 150}, {70, 154}});
    p.Line({110, 160}, {250, 160});
    // Centre y 560 less the radius 290 puts the curve's top at y 270, and both ends run out past
    // the sides, to x -110 and 510.
    p.Arc({200, 560}, {330, 290}, 200, 340);
    for (int i = 0; i < 7; ++i) p.Circle({30.0f + 55.0f * static_cast<float>(i), (i % 2) ? 40.0f : 75.0f}, 4);
    return p;
}

LinePicture Airship() {
    LinePicture p{"airship", {}};
    p.Ellipse({190, 120}, {150, 60});
    p.Ellipse({190, 120}, {50, 60});
    p.Poly({{312, 88}, {350, 48}, {370, 48}, {348, 106}});
    // Mirrors the upper fin about the hull's axis at y 120: 88 becomes 152 and 48 becomes 192.
    p.Poly({{312, 152}, {350, 192}, {370, 192}, {348, 134}});
    p.Poly({{150, 184}, {240, 184}, {230, 204}, {160, 204}});
    p.Line({160, 178}, {165, 184}).Line({230, 178}, {225, 184});
    p.Ellipse({248, 194}, {3, 10});
    p.Cloud({70, 250}, 100).Cloud({320, 255}, 90);
    return p;
}

LinePicture JumboJet() {
    LinePicture p{"jumbo jet", {}};
    p.Poly({{200, 18}, {212, 40}, {214, 250}, {205, 282}, {195, 282}, {186, 250}, {188, 40}});
    p.MirroredPoly({{214, 110}, {380, 190}, {380, 202}, {214, 170}});
    p.MirroredPoly({{254, 148}, {266, 148}, {266, 180}, {254, 180}});
    // Mirrored like the pair before it, which brings the engines to four.
    p.MirroredPoly({{314, 176}, {326, 176}, {326, 204}, {314, 204}});
    p.MirroredPoly({{212, 240}, {280, 268}, {280, 277}, {208, 265}});
    p.Circle({200, 38}, 6);
    p.Cloud({70, 60}, 80).Cloud({330, 60}, 80);
    return p;
}

LinePicture Balloon() {
    LinePicture p{"hot-air balloon", {}};
    p.Ellipse({200, 110}, {90, 95});
    // Same centre and height as the envelope but half as wide, so the two outlines meet at top and
    // bottom like seams.
    p.Ellipse({200, 110}, {45, 95});
    p.Line({200, 15}, {200, 205});
    p.Poly({{162, 196}, {238, 196}, {224, 226}, {176, 226}});
    p.Line({178, 226}, {181, 256}).Line({222, 226}, {219, 256});
    p.Rect({174, 256}, {226, 286});
    p.Cloud({60, 80}, 90).Cloud({340, 200}, 90).Circle({350, 50}, 22);
    return p;
}

}  // namespace

const LinePicture& AircraftPicture(int index) {
    // Built once and kept until the program ends, so returned references stay valid. The order is
    // the public index: a picture inserted in the middle shifts those after it, and fewer entries
    // than kPictureCount would leave empty pictures at the end.
    static const std::array<LinePicture, kPictureCount> book = {
        Airliner(),    LightPlane(), JetFighter(), Biplane(),      Helicopter(), Seaplane(), Glider(),  CargoPlane(),
        BusinessJet(), Supersonic(), StuntPlane(), SpaceShuttle(), Airship(),    JumboJet(), Balloon(),
    };
    // An index out of range shows the airliner rather than failing.
    if (index < 0 || index >= kPictureCount) index = 0;
    return book[static_cast<std::size_t>(index)];
}

}  // namespace sky::drawing
