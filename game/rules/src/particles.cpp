/*
 * Runs a fixed pool of sprites for debris and explosions. An emitter takes a slot, marks it alive
 * and fills it with random values; stepParticles then moves, grows and fades each live sprite
 * until its alpha runs out and the slot is free again. The draws come from the game's own
 * generator, so the number and order of calls here affect later draws from it.
 */
#include "kk/rules/particles.h"

#include <cmath>

namespace kk::rules {

namespace {

TParticle& takeSlot(Game& g) {
    for (TParticle& p : g.particles)
        if (!p.alive)
            return p;
    // A full pool makes room by overwriting a random live sprite.
    return g.particles[static_cast<std::size_t>(g.rng().Random(kParticleCount))];
}

double jitter(Game& g) {
    // Uniform from -1 up to, but not including, 1.
    return (g.rng().Random() - 0.5) * 2;
}

} // namespace

void clearParticles(Game& g) {
    for (TParticle& p : g.particles)
        p.alive = 0;
}

void emitDebris(Game& g, int colour, int layer, double x, double y, double z) {
    TParticle& p = takeSlot(g);
    p.alive = 1;
    // Gives sizes from 0.3 to 0.5.
    p.size = (0.1 * g.rng().Random() + 0.15) * 2;
    p.x = x + jitter(g);
    p.y = y + jitter(g);
    p.z = z + jitter(g);
    // Redraws the whole vector until its length is below 0.03, which cuts off the corners of the
    // cube and favours no direction. The number of draws therefore varies from sprite to sprite.
    do {
        p.vx = (2 * g.rng().Random() - 1) * 0.035;
        p.vy = (2 * g.rng().Random() - 1) * 0.035;
        p.vz = (2 * g.rng().Random() - 1) * 0.035;
    } while (std::sqrt(p.vx * p.vx + p.vy * p.vy + p.vz * p.vz) >= 0.03);
    p.spin = 360 * g.rng().Random();
    p.alpha = 1;
    p.texture = textureDebris;
    // The cube's own colour: by layer with level colouring, else by index.
    const auto& colours = g.palette.layerColours;
    const int i = g.settings().optLevelColouring ? layer : colour;
    // An index outside the palette, negative ones included, falls back to white.
    const Colour base = (i >= 0 && static_cast<std::size_t>(i) < colours.size())
                            ? colours[static_cast<std::size_t>(i)].base
                            : Colour{1, 1, 1};
    p.red = base.red;
    p.green = base.green;
    p.blue = base.blue;
}

void emitExplosion(Game& g, double x, double y, double z) {
    TParticle& p = takeSlot(g);
    p.alive = 1;
    // The two offsets add up, so a sprite starts less than about 1.5 from the given point on each
    // axis.
    const double cx = x + (g.rng().Random() - 0.5);
    const double cy = y + (g.rng().Random() - 0.5);
    const double cz = z + (g.rng().Random() - 0.5);
    p.x = cx + jitter(g);
    p.y = cy + jitter(g);
    p.z = cz + jitter(g);
    const double a = 0.5 * g.rng().Random() + 1;
    const double b = 0.5 * g.rng().Random() + 1;
    // The product of two factors from 1 to 1.5 ranges up to 2.25, with smaller sizes more common.
    p.size = a * b;
    p.vx = (2 * g.rng().Random() - 1) * 0.05;
    p.vy = (2 * g.rng().Random() - 1) * 0.05;
    p.vz = (2 * g.rng().Random() - 1) * 0.05;
    p.alpha = 1 - 0.2 * g.rng().Random();
    p.spin = 360 * g.rng().Random();
    p.texture = textureFire;
    p.red = 1 - 0.2 * g.rng().Random();
    p.green = 0.8 - 0.4 * g.rng().Random();
    p.blue = 0.1 * g.rng().Random() + 0.01;
}

void stepParticles(Game& g) {
    for (TParticle& p : g.particles) {
        if (!p.alive)
            continue;
        p.x += p.vx;
        p.y += p.vy;
        p.z += p.vz;
        p.spin += 1;
        p.size += 0.003;
        p.alpha -= 0.025;
        // Starting from alpha 1 a sprite lasts about 40 steps, from 0.8 about 32. The negated test
        // also ends a sprite whose alpha is NaN.
        if (!(p.alpha > 0))
            p.alive = 0;
    }
}

int liveParticleCount(const Game& g) {
    int n = 0;
    for (const TParticle& p : g.particles)
        n += p.alive ? 1 : 0;
    return n;
}

} // namespace kk::rules
