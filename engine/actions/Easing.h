#pragma once
// Ease curves: functions from progress t to eased progress.
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1, so an eased action
// ends where the plain one would. Between them a curve may leave [0, 1]
// (elastic overshoots); inputs outside [0, 1], which arrive when eases are
// nested, give finite results and never NaN.

namespace engine::easing {

float linear(float t);

// Rate r > 0 (powers keep the sign of their base, so t < 0 stays finite):
float rateIn(float t, float rate);     // in(t)  = t^r
float rateOut(float t, float rate);    // out(t) = 1 − (1 − t)^r
float rateInOut(float t, float rate);  // u = 2t; u < 1 ? ½·u^r : 1 − ½·(2 − u)^r

float sineIn(float t);     // in(t)  = 1 − cos(t·π/2)
float sineOut(float t);    // out(t) = sin(t·π/2)
float sineInOut(float t);  // io(t)  = ½·(1 − cos(π·t))

float exponentialIn(float t);     // in(t)  = t = 0 ? 0 : 2^(10(t − 1))
float exponentialOut(float t);    // out(t) = t = 1 ? 1 : 1 − 2^(−10t)
float exponentialInOut(float t);  // u = 2t; u < 1 ? ½·2^(10(u − 1)) : ½·(2 − 2^(−10(u − 1)))

// Period p > 0 in units of t (0.3 by default); endpoints are pinned to 0 and 1:
float elasticIn(float t, float period);     // in(t)  = −2^(10(t − 1))·sin((t − 1 − p/4)·2π/p)
float elasticOut(float t, float period);    // out(t) = 2^(−10t)·sin((t − p/4)·2π/p) + 1
float elasticInOut(float t, float period);  // u = 2t − 1; u < 0 ? −½·2^(10u)·sin((u − p/4)·2π/p)
                                            //                   : ½·2^(−10u)·sin((u − p/4)·2π/p) + 1

// Four parabolic hops with k = 7.5625 and d = 2.75:
float bounceOut(float t);    // t < 1/d   : k·t²
                             // t < 2/d   : k·(t − 1.5/d)² + 0.75
                             // t < 2.5/d : k·(t − 2.25/d)² + 0.9375
                             // else      : k·(t − 2.625/d)² + 0.984375
float bounceIn(float t);     // in(t) = 1 − out(1 − t)
float bounceInOut(float t);  // t < ½ ? ½·in(2t) : ½·out(2t − 1) + ½

constexpr float kDefaultElasticPeriod = 0.3f;

}  // namespace engine::easing
