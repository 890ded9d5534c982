// The OpenGL objects the game makes once at start and draws with: the 18
// texture names, the five model slots and the display lists (eight block
// cubes of the current look, the twelve cube edges, the two bombs, the sky
// sphere and one list per logo letter, and the small well's plain cubes). Everything here needs a
// current GL context.
#pragma once

#include "kk/presentation/load_error.h"
#include "kk/presentation/obj_model.h"
#include "kk/presentation/tga_image.h"
#include "kk/texture_numbers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

namespace kk::gl {

struct TModelSlot {
    presentation::TOBJModel model;
    std::uint8_t texture = 0;
    std::array<float, 4> ambient{}, diffuse{}, specular{};
    std::int32_t shininess = 0;
};

// The sky sphere's radius; the sphere faces inwards, around the well.
constexpr double kSkyRadius = 300;

// Owns what it names: the textures, the display lists and the quadric are
// freed when it goes, so it must go while its context is still current.
struct GlObjects {
    GlObjects() = default;
    ~GlObjects();
    GlObjects(const GlObjects&) = delete;
    GlObjects& operator=(const GlObjects&) = delete;

    std::array<GLuint, kTextureCount> textureIds{};
    std::array<TModelSlot, 5> modelSlots{};
    std::array<GLuint, 8> blockLists{};
    // The small well's cubes are a few pixels across, where a bevel is a
    // pixel at most: it draws the plain cube of 12 triangles instead of the
    // bevelled one of 44, whatever the look.
    std::array<GLuint, 8> smallWellBlockLists{};
    std::array<GLuint, 12> edgeLists{};
    GLuint bombList = 0, bigBombList = 0, skySphereList = 0;
    std::vector<GLuint> logoLetterLists;
    GLUquadric* quadric = nullptr;
    int blocksLook = -1; // the look the block lists were built for
};

// What loading ended with: the failure that stopped it, if any, and the
// warnings of the steps that went on (a failed mipmap build), in order. The
// caller shows them: warnings first, then the failure.
struct GlLoadOutcome {
    std::optional<presentation::LoadError> error;
    std::vector<presentation::LoadError> warnings;
};

// The GL part of the game's loading routine, in the game's order: the 18
// textures, the five model slots, the state set after loading and every
// display list. The shell's part has run before it and sized the title
// animation for `titleLetters` letters: a logo model with another count is an
// error, so that no caller can draw a title with fewer letters than it has.
// Loads from "dane/" under `folder`; failures as LoadTextures and
// LoadModelSlots report them. Needs a current context.
GlLoadOutcome loadGlSide(GlObjects& gl, int blocksLook, int titleLetters,
                         const std::filesystem::path& folder = ".");

// Creates the 18 texture names and loads every texture from "dane/" under
// `folder` (the program folder, the current directory by default); the first
// file that cannot be read is the error (the program shows it and ends). A
// failed mipmap build is a warning, and loading goes on.
GlLoadOutcome LoadTextures(GlObjects& gl, const std::filesystem::path& folder = ".");
// Uploads one decoded picture into texture `index`: mode 0 mipmapped
// minification, mode 1 plain linear (the font). A failed mipmap build keeps
// the level uploaded first and returns the warning "Nie utworzono mipmap".
std::optional<presentation::LoadError> LoadTexture(const GlObjects& gl, int index,
                                                   const presentation::TTGAImage& image, int mode);
// Loads the five model slots in their order (0, 1, 2, 4, 3).
std::optional<presentation::LoadError> LoadModelSlots(GlObjects& gl,
                                                      const std::filesystem::path& folder = ".");
// The state set once after loading (fog off, blend function, edge flag, clear
// colour, modulate, normalize).
void SetStateAfterLoading();
// Creates the quadric, then every display list in order.
void BuildDisplayLists(GlObjects& gl, int blocksLook);
// Deletes the eight block lists and compiles them again for `blocksLook`.
void BuildBlockLists(GlObjects& gl, int blocksLook);

void BindTexture(const GlObjects& gl, int index);
void DisableTexturing();

// Emits every group of the slot's model as triangles. texture -1 takes the
// slot's own; keepColourMaterial leaves GL_COLOR_MATERIAL and the material
// alone (the caller sets the material per cell); plain touches neither
// texture nor material.
void DrawModel(const GlObjects& gl, const TModelSlot& slot, int texture, bool keepColourMaterial,
               bool plain);
// Emits one group without touching texture or material; -1 emits nothing.
void DrawModelGroup(const TModelSlot& slot, int group);

} // namespace kk::gl
