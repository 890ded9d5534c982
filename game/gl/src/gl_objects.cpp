/*
 * Loads the textures and models into a GlObjects and compiles them into the display lists that the
 * rest of the drawing calls. Image and model files come first, then the fixed GL state, then the
 * lists, because compiling a list records the texture ids and the vertices as they stand at that
 * moment. The model slots stay in memory afterwards, so the block lists can be compiled again when
 * the look of the blocks changes. GlObjects owns the GL names and frees them in its destructor,
 * where an id of 0 means nothing was made.
 */
#include "kk/gl/gl_objects.h"

#include "kk/settings.h"

#include "kk/presentation/model_slots.h"
#include "kk/presentation/texture_list.h"

#include <algorithm>

namespace kk::gl {

namespace {

using presentation::kDataFolder;

// One line of a cube edge: each end point carries its own normal.
struct EdgeEnd {
    // Points along the edge towards its other end, not out of the cube, so lighting varies from
    // one end of the line to the other.
    GLfloat normal[3];
    GLfloat point[3];
};
struct Edge {
    EdgeEnd first, second;
};

// The twelve edges of a unit cube, numbered as the edge flags of a block cell:
// 0-3 around the bottom face, 4-7 around the top, 8-11 the vertical ones.
constexpr float h = 0.5f;
// Numbers k, k + 4 and k + 8 start at the same corner column: edges 0, 4 and 8 all begin at x =
// -h, z = h. Changing the order here would draw the wrong line for a cell's flag.
constexpr std::array<Edge, 12> kEdges{{
    {{{1, 0, 0}, {-h, -h, h}}, {{-1, 0, 0}, {h, -h, h}}},
    {{{0, 0, -1}, {h, -h, h}}, {{0, 0, 1}, {h, -h, -h}}},
    {{{-1, 0, 0}, {h, -h, -h}}, {{1, 0, 0}, {-h, -h, -h}}},
    {{{0, 0, 1}, {-h, -h, -h}}, {{0, 0, -1}, {-h, -h, h}}},
    {{{1, 0, 0}, {-h, h, h}}, {{-1, 0, 0}, {h, h, h}}},
    {{{0, 0, -1}, {h, h, h}}, {{0, 0, 1}, {h, h, -h}}},
    {{{-1, 0, 0}, {h, h, -h}}, {{1, 0, 0}, {-h, h, -h}}},
    {{{0, 0, 1}, {-h, h, -h}}, {{0, 0, -1}, {-h, h, h}}},
    {{{0, 1, 0}, {-h, -h, h}}, {{0, -1, 0}, {-h, h, h}}},
    {{{0, 1, 0}, {h, -h, h}}, {{0, -1, 0}, {h, h, h}}},
    {{{0, 1, 0}, {h, -h, -h}}, {{0, -1, 0}, {h, h, -h}}},
    {{{0, 1, 0}, {-h, -h, -h}}, {{0, -1, 0}, {-h, h, -h}}},
}};

// An empty list rejects every index, so a model without normals or texture coordinates can go
// through the same path.
template <class T> bool validIndex(std::int32_t i, const std::vector<T>& items) {
    return i >= 0 && static_cast<std::size_t>(i) < items.size();
}

// The vertex is sent last because glVertex takes the texture coordinate and normal current at that
// moment. A corner whose texture or normal index is out of range inherits the values last set.
void emitGroup(const presentation::TOBJModel& model, const presentation::TOBJGroup& group) {
    glBegin(GL_TRIANGLES);
    for (const auto& face : group.faces) {
        for (int j = 0; j < 3; ++j) {
            if (validIndex(face.texIndex[j], model.texCoords)) {
                const auto& t = model.texCoords[static_cast<std::size_t>(face.texIndex[j])];
                glTexCoord2f(t.u, t.v);
            }
            if (validIndex(face.normalIndex[j], model.normals)) {
                const auto& n = model.normals[static_cast<std::size_t>(face.normalIndex[j])];
                glNormal3f(n.x, n.y, n.z);
            }
            if (validIndex(face.vertexIndex[j], model.vertices)) {
                const auto& v = model.vertices[static_cast<std::size_t>(face.vertexIndex[j])];
                glVertex3f(v.x, v.y, v.z);
            }
        }
    }
    glEnd();
}

// GL_COMPILE only records, so nothing is drawn here. The list holds a copy of the geometry and the
// bound texture's id, and later changes to the slot do not reach it. The pushed matrix is
// restored, but texturing and culling stay enabled after the list is called. With
// keepColourMaterial the list sets no material, so the caller's colour decides the look.
GLuint compileModelList(const GlObjects& gl, const TModelSlot& slot, int texture,
                        bool keepColourMaterial) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    DrawModel(gl, slot, texture, keepColourMaterial, false);
    glPopMatrix();
    glEndList();
    return list;
}

// One list for each edge, so that any subset of a cube's edges can be drawn. The lists set neither
// colour nor texture; both come from the caller.
void buildEdgeLists(GlObjects& gl) {
    for (std::size_t k = 0; k < kEdges.size(); ++k) {
        gl.edgeLists[k] = glGenLists(1);
        glNewList(gl.edgeLists[k], GL_COMPILE);
        glBegin(GL_LINES);
        for (const EdgeEnd* end : {&kEdges[k].first, &kEdges[k].second}) {
            glNormal3fv(end->normal);
            glVertex3fv(end->point);
        }
        glEnd();
        glEndList();
    }
}

// The gluQuadric settings are not recorded in the list: they change the quadric at once and stay
// with it. Only the rotation and the sphere's own GL calls are compiled. The normals point
// inwards, for a viewer inside the sphere.
void buildSkySphereList(GlObjects& gl) {
    gl.skySphereList = glGenLists(1);
    glNewList(gl.skySphereList, GL_COMPILE);
    glPushMatrix();
    gluQuadricDrawStyle(gl.quadric, GLU_FILL);
    gluQuadricNormals(gl.quadric, GLU_SMOOTH);
    gluQuadricOrientation(gl.quadric, GLU_INSIDE);
    gluQuadricTexture(gl.quadric, GL_TRUE);
    glRotatef(60, 1, 0, 0);
    gluSphere(gl.quadric, kSkyRadius, 10, 10);
    glPopMatrix();
    glEndList();
}

// List i is found by the letter's group name, so the order of groups in the model file does not
// matter. The lists contain neither texture nor material, which the caller has to set first.
void buildLogoLetterLists(GlObjects& gl) {
    const TModelSlot& slot = gl.modelSlots[presentation::kLogoSlot];
    const int letters = static_cast<int>(slot.model.groups.size());
    gl.logoLetterLists.assign(static_cast<std::size_t>(letters), 0);
    for (int i = 0; i < letters; ++i) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glPushMatrix();
        DrawModelGroup(slot,
                       presentation::FindGroup(slot.model, presentation::LogoLetterGroupName(i)));
        glPopMatrix();
        glEndList();
        gl.logoLetterLists[static_cast<std::size_t>(i)] = list;
    }
}

void deleteLists(const GLuint* lists, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (lists[i] != 0)
            glDeleteLists(lists[i], 1);
}

} // namespace

// Needs the GL context still current if anything was loaded. With all ids 0 and no quadric it
// makes no GL call at all.
GlObjects::~GlObjects() {
    deleteLists(blockLists.data(), blockLists.size());
    deleteLists(smallWellBlockLists.data(), smallWellBlockLists.size());
    deleteLists(edgeLists.data(), edgeLists.size());
    for (GLuint list : {bombList, bigBombList, skySphereList})
        deleteLists(&list, 1);
    deleteLists(logoLetterLists.data(), logoLetterLists.size());
    // glDeleteTextures skips zeros by itself; the test only avoids the call when no texture was
    // ever generated.
    if (std::any_of(textureIds.begin(), textureIds.end(), [](GLuint id) { return id != 0; }))
        glDeleteTextures(kTextureCount, textureIds.data());
    if (quadric)
        gluDeleteQuadric(quadric);
}

// The index is not checked, so it must be within textureIds. Texturing stays enabled until
// DisableTexturing or another caller turns it off.
void BindTexture(const GlObjects& gl, int index) {
    glBindTexture(GL_TEXTURE_2D, gl.textureIds[static_cast<std::size_t>(index)]);
    glEnable(GL_TEXTURE_2D);
}

// Coordinate generation goes off too, otherwise the next textured drawing would have its own
// coordinates replaced by generated ones. The binding itself is left alone.
void DisableTexturing() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

// The texture's name must already be generated. A failure to build mipmaps is returned for the
// caller to treat as a warning, since a texture filtered with GL_LINEAR needs only level 0.
std::optional<presentation::LoadError> LoadTexture(const GlObjects& gl, int index,
                                                   const presentation::TTGAImage& image, int mode) {
    glBindTexture(GL_TEXTURE_2D, gl.textureIds[static_cast<std::size_t>(index)]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mode == presentation::filterMipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    const auto format = static_cast<GLenum>(image.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // 24-bit rows need not be 4-byte aligned
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width, image.height, 0, format,
                 GL_UNSIGNED_BYTE, image.data.data());
    // The byte count serves as the internal format: GL reads 3 as RGB and 4 as RGBA. This call
    // also writes level 0 again, scaled to a power of two where GLU finds that necessary.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(image.bytesPerPixel()), image.width,
                          image.height, format, GL_UNSIGNED_BYTE, image.data.data()) != 0)
        return presentation::LoadError{"Nie utworzono mipmap", "ERROR"};
    return std::nullopt;
}

// The position in kTextureFiles is the texture index used everywhere else. The first unreadable
// file ends the loading with an error, while textures already uploaded remain owned by gl; mipmap
// warnings are collected and loading goes on.
GlLoadOutcome LoadTextures(GlObjects& gl, const std::filesystem::path& folder) {
    GlLoadOutcome outcome;
    glGenTextures(kTextureCount, gl.textureIds.data());
    for (int i = 0; i < kTextureCount; ++i) {
        const auto& file = presentation::kTextureFiles[static_cast<std::size_t>(i)];
        auto image = presentation::LoadTGA(folder / kDataFolder / file.file);
        if (!image) {
            outcome.error = image.error();
            return outcome;
        }
        if (auto warning = LoadTexture(gl, i, *image, file.mode))
            outcome.warnings.push_back(std::move(*warning));
    }
    // The sky fills most of the picture and its texture is seen about at its
    // own size: sampling it from one level instead of blending two mipmap
    // levels changes a handful of its pixels by a level or two, and spares
    // the software renderer half the texture reads of every sky pixel.
    glBindTexture(GL_TEXTURE_2D, gl.textureIds[textureSky]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return outcome;
}

// Stops at the first model that fails, leaving the slots loaded before it filled. The texture
// stored in a slot is the one DrawModel uses when it is passed -1.
std::optional<presentation::LoadError> LoadModelSlots(GlObjects& gl,
                                                      const std::filesystem::path& folder) {
    for (int index : presentation::kModelLoadOrder) {
        const auto& file = presentation::kModelSlotFiles[static_cast<std::size_t>(index)];
        auto model = presentation::LoadOBJ(folder / kDataFolder / file.file, file.scale);
        if (!model)
            return model.error();
        TModelSlot& slot = gl.modelSlots[static_cast<std::size_t>(index)];
        slot.model = std::move(*model);
        slot.texture = file.texture;
        slot.ambient = presentation::kSlotAmbient;
        slot.diffuse = presentation::kSlotDiffuse;
        slot.specular = presentation::kSlotSpecular;
        slot.shininess = file.shininess;
    }
    return std::nullopt;
}

// GL_NORMALIZE keeps lighting right when models are drawn under a scaling matrix, and GL_MODULATE
// multiplies the texture by the lit colour, which is how one texture can appear in many tints.
void SetStateAfterLoading() {
    glDisable(GL_FOG);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEdgeFlag(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_NORMALIZE);
}

// A texture of -1 selects the slot's own. With `plain` set, only culling and geometry are issued,
// and texture and material remain the caller's.
void DrawModel(const GlObjects& gl, const TModelSlot& slot, int texture, bool keepColourMaterial,
               bool plain) {
    if (!plain) {
        BindTexture(gl, texture == -1 ? slot.texture : texture);
        // Must come before the glMaterial calls, because while colour tracking is enabled the
        // tracked components ignore them. It is not switched back on here.
        if (!keepColourMaterial)
            glDisable(GL_COLOR_MATERIAL);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (!plain && !keepColourMaterial) {
        glMateriali(GL_FRONT, GL_SHININESS, slot.shininess);
        glMaterialfv(GL_FRONT, GL_AMBIENT, slot.ambient.data());
        glMaterialfv(GL_FRONT, GL_DIFFUSE, slot.diffuse.data());
        glMaterialfv(GL_FRONT, GL_SPECULAR, slot.specular.data());
    }
    for (const auto& group : slot.model.groups)
        emitGroup(slot.model, group);
}

// An index outside the model's groups draws nothing but still sets culling, so a list compiled
// from it is valid and has no geometry.
void DrawModelGroup(const TModelSlot& slot, int group) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (group < 0 || static_cast<std::size_t>(group) >= slot.model.groups.size())
        return;
    emitGroup(slot.model, slot.model.groups[static_cast<std::size_t>(group)]);
}

// May be called again for a new look once textures and models are loaded; the old lists are
// deleted first. New lists can receive the same ids as the old ones, so an unchanged id does not
// prove an unchanged look.
void BuildBlockLists(GlObjects& gl, int blocksLook) {
    for (GLuint& list : gl.blockLists)
        if (list != 0)
            glDeleteLists(list, 1);
    // A look above 2 is not offered anywhere; it falls back to the normal cube.
    const int slotIndex = blocksLook == blockLookSimple  ? presentation::kBlockSlotSimple
                          : blocksLook == blockLookBombs ? presentation::kBombSlot
                                                         : presentation::kBlockSlotNormal;
    const TModelSlot& slot = gl.modelSlots[static_cast<std::size_t>(slotIndex)];
    for (std::size_t k = 0; k < gl.blockLists.size(); ++k)
        gl.blockLists[k] = compileModelList(gl, slot, presentation::kBlockTextureNumbers[k], true);
    gl.blocksLook = blocksLook;
}

// Run it once for each GlObjects: of the lists built here, only the block lists delete their
// predecessors. The quadric has to exist before the sky sphere is compiled.
void BuildDisplayLists(GlObjects& gl, int blocksLook) {
    if (!gl.quadric)
        gl.quadric = gluNewQuadric();
    BuildBlockLists(gl, blocksLook);
    const TModelSlot& plain = gl.modelSlots[presentation::kBlockSlotSimple];
    // The small well keeps the simple cube whatever blocksLook is, so BuildBlockLists leaves these
    // lists alone.
    for (std::size_t k = 0; k < gl.smallWellBlockLists.size(); ++k)
        gl.smallWellBlockLists[k] =
            compileModelList(gl, plain, presentation::kBlockTextureNumbers[k], true);
    buildEdgeLists(gl);
    gl.bombList = compileModelList(gl, gl.modelSlots[presentation::kBombSlot], -1, false);
    gl.bigBombList = compileModelList(gl, gl.modelSlots[presentation::kBigBombSlot], -1, false);
    buildSkySphereList(gl);
    buildLogoLetterLists(gl);
}

// Warnings gathered from the textures are returned even when a later step fails, so a caller
// should look at both fields.
GlLoadOutcome loadGlSide(GlObjects& gl, int blocksLook, int titleLetters,
                         const std::filesystem::path& folder) {
    GlLoadOutcome outcome = LoadTextures(gl, folder);
    if (outcome.error)
        return outcome;
    // The assignment is intended: it stores the result and tests whether it holds an error.
    if ((outcome.error = LoadModelSlots(gl, folder)))
        return outcome;
    SetStateAfterLoading();
    BuildDisplayLists(gl, blocksLook);
    const auto letters = gl.logoLetterLists.size();
    // Checked last, since the count is known only after the letter lists are built. A logo of 9
    // groups with titleLetters 10 is an error, though all the lists exist by then and gl still
    // frees them.
    if (letters != static_cast<std::size_t>(titleLetters))
        outcome.error = presentation::LoadError{"The logo model has " + std::to_string(letters) +
                                                    " letters, but the title animates " +
                                                    std::to_string(titleLetters) + ".",
                                                "ERROR"};
    return outcome;
}

} // namespace kk::gl
