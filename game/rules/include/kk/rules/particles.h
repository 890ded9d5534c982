// The pool of 300 sprites for the debris of vanishing cubes (textureDebris)
// and the fire of explosions (textureFire). An emission takes the first free slot,
// or overwrites a random one when all are alive. stepParticles is the shell's
// per-tick chore, in a game or not, paused or not.
#pragma once

#include "kk/rules/game.h"

namespace kk::rules {

void clearParticles(Game& g);
// One debris particle of a vanishing cube of colour index `colour` in layer
// `layer`, drawn at (x, y, z).
void emitDebris(Game& g, int colour, int layer, double x, double y, double z);
void emitExplosion(Game& g, double x, double y, double z);
void stepParticles(Game& g);
int liveParticleCount(const Game& g);

} // namespace kk::rules
