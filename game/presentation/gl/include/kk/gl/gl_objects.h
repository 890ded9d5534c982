// The OpenGL objects the game makes once at start and draws with: the 18
// texture names, the five model slots and the display lists (eight block
// cubes of the current look, the twelve cube edges, the two bombs, the sky
// sphere and one list per logo letter). Everything here needs a current GL
// context.
#pragma once

#include "kk/presentation/load_error.h"
#include "kk/presentation/obj_model.h"
#include "kk/shell/ports.h"
#include "kk/texture_numbers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <optional>
#include <vector>

namespace kk::gl {

struct TModelSlot {
    presentation::TOBJModel model;
    std::uint8_t texture = 0;
    std::array<float, 4> ambient{}, diffuse{}, specular{};
    std::int32_t shininess = 0;
};

struct GlObjects {
    std::array<GLuint, kTextureCount> textureIds{};
    std::array<TModelSlot, 5> modelSlots{};
    std::array<GLuint, 8> blockLists{};
    std::array<GLuint, 12> edgeLists{};
    GLuint bombList = 0, bigBombList = 0, skySphereList = 0;
    std::vector<GLuint> logoLetterLists;
    GLUquadric* quadric = nullptr;
};

// Creates the 18 texture names and loads every texture from "dane/"; the first
// file that cannot be read is returned (the program shows it and ends). A
// failed mipmap build shows its message through `messages` and goes on.
std::optional<presentation::LoadError> LoadTextures(GlObjects& gl, shell::MessageBoxes& messages);
// Loads the five model slots in their order.
std::optional<presentation::LoadError> LoadModelSlots(GlObjects& gl);
// The state set once after loading (fog off, blend function, edge flag, clear
// colour, modulate, normalize).
void SetStateAfterLoading();
// Creates the quadric, then every display list in order.
void BuildDisplayLists(GlObjects& gl, int blocksLook);
// Deletes the eight block lists and compiles them again for `blocksLook`.
void BuildBlockLists(GlObjects& gl, int blocksLook);

void BindTexture(const GlObjects& gl, int index);
void DisableTexturing();

} // namespace kk::gl
