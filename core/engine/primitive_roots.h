#pragma once

// The roots of the curved primitives along a ray, for the engine's own sources: the object
// intersections (intersect.cpp) and the spatial index (object_index.cpp) both compute roots
// here, inline and with the engine's floating-point settings, so the two give the same bits
// for the same ray. Each returns false for a miss and leaves the roots unset then.

#include <cmath>

#include "core/engine/vector.h"

// The roots of A t^2 + B t + C = 0 as the tube and the quadric store them. When A is 0 the
// equation is linear: a single root -C/B, given as both roots, or a miss when B is 0 too.
inline bool QuadraticRoots(double a, double b, double c, double* tNear, double* tFar) {
    if (a == 0.0) {
        if (b == 0.0) {
            return false;
        }
        *tNear = -c / b;
        *tFar = *tNear;
        return true;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) {
        return false;
    }
    double s = std::sqrt(disc);
    *tNear = -(s + b) / (2 * a);
    *tFar = (s - b) / (2 * a);
    return true;
}

// A plane through point with the given normal (of any length): the one root, whatever its
// sign; false when the ray runs parallel to the plane.
inline bool PlaneRoot(RAY ray, VECTOR point, VECTOR normal, double* t) {
    double den = ray.d.x * normal.x + ray.d.y * normal.y + ray.d.z * normal.z;
    if (den == 0.0) {
        return false;
    }
    double pn = point.x * normal.x + point.y * normal.y + point.z * normal.z;
    double on = ray.o.x * normal.x + ray.o.y * normal.y + ray.o.z * normal.z;
    *t = (pn - on) / den;
    return true;
}

// A sphere around centre; tNear is the smaller root.
inline bool SphereRoots(RAY ray, VECTOR centre, double radius, double* tNear, double* tFar) {
    // L = P - O.
    VECTOR l{centre.x - ray.o.x, centre.y - ray.o.y, centre.z - ray.o.z};
    // Half-b form; relies on a unit direction.
    double b = -2 * (ray.d.x * l.x + ray.d.y * l.y + ray.d.z * l.z);
    double c = (l.x * l.x + l.y * l.y + l.z * l.z) - radius * radius;
    double disc = 0.25 * (b * b) - c;
    if (disc < 0) {
        return false;
    }
    double s = std::sqrt(disc);
    *tNear = -0.5 * b - s;
    *tFar = -0.5 * b + s;
    return true;
}

// A tube whose axis runs through axisPoint along X, with semi-axes ry along Y and rz along Z.
inline bool TubeRoots(RAY ray, VECTOR axisPoint, double ry, double rz, double* tNear,
                      double* tFar) {
    // A tube with a zero semi-axis has no inside and no surface to meet.
    if (ry == 0.0 || rz == 0.0) {
        return false;
    }
    double ky = 1 / (ry * ry);
    double kz = 1 / (rz * rz);
    // L = P - O; the axis runs along X, so the X components take no part.
    double ly = axisPoint.y - ray.o.y;
    double lz = axisPoint.z - ray.o.z;
    double a = ky * (ray.d.y * ray.d.y) + kz * (ray.d.z * ray.d.z);
    double b = -2 * (ky * ray.d.y * ly + kz * ray.d.z * lz);
    double c = ky * (ly * ly) + kz * (lz * lz) - 1;
    return QuadraticRoots(a, b, c, tNear, tFar);
}
