// Pictures of the generated models for a person to look at, kept in the build folder
// (pictures/): the character in every clip on a turntable, and a contact sheet of every other
// model. A plain fixed-function draw: CPU skinning through the engine's bone evaluation, the
// colour texture, and a simple directional shade (back faces culled, so a wrong winding shows).
#include <gtest/gtest.h>

#include <IL/il.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Skeleton.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "host/Files.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PictureFile.h"
#include "tools/assetgen/ModelCatalogue.h"

namespace {

// Draws generated models with fixed-function OpenGL into an offscreen framebuffer and saves one
// picture per test. Each test makes the GL context and binds the framebuffer first, because
// texture loading and drawing both need them. For each cell, BeginCell sets the viewport, scissor
// and camera, and one or more DrawModel calls then draw under that camera. Skinned figures also
// need a matrix palette filled by Animation::ComputeBoneTransforms before the draw. The asserts
// cover loading and saving, while the look of the result is left to the viewer.
ModelFileData ReadModel(const std::string& file) {
    ModelFileData model;
    std::string error;
    const auto bytes = host::ReadWholeFile(file);
    // When the file gives no bytes, the model goes back as constructed, which is what the
    // vertices.empty() asserts in the turntable and the contact sheet catch.
    if (bytes) ReadModelFile(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), model, error);
    return model;
}

GLuint LoadTexture(const std::string& file) {
    ilInit();
    // OpenGL takes the first row of pixels as the bottom of the texture, so the image is asked for
    // in that order. Without this, images stored top row first would appear upside down.
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    ILuint image = ilGenImage();
    ilBindImage(image);
    GLuint name = 0;
    // The conversion gives four bytes per pixel, matching the GL_RGBA and GL_UNSIGNED_BYTE upload
    // below. If loading or converting fails, name stays 0, which DrawModel takes as "no glow" when
    // it is passed as the emissive texture.
    if (ilLoadImage(host::ResolvePath(file).c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, ilGetData());
        // This filter reads the mipmap chain, so glGenerateMipmap below is required: without the
        // smaller levels the texture is incomplete and does not sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Runs on success and failure alike. glTexImage2D has already copied the pixels, so the
    // texture does not depend on the image.
    ilDeleteImage(image);
    return name;
}

bool SavePicture(const std::string& fileName, const TestFramebuffer& framebuffer) {
    return SavePictureFile(fileName, framebuffer.ReadPixels(), framebuffer.GetWidth(), framebuffer.GetHeight());
}

// One cell of a sheet: viewport, background, camera looking at `target` from `yaw` degrees.
void BeginCell(int x, int y, int size, glm::vec3 target, float distance, float yaw, float pitch) {
    glViewport(x, y, size, size);
    // glClear ignores the viewport, so the scissor is what keeps the clear inside this cell.
    // Without it each new cell would wipe the ones already drawn. The scissor test stays on until
    // the test disables it.
    glScissor(x, y, size, size);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.16f, 0.18f, 0.22f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Yaw 0 puts the eye on the +z side of the target and yaw 90 on the +x side, while pitch
    // raises it. The arena's yaw 0, pitch 58 and distance 620 give an offset of about (0, 526,
    // 329). Pitch must stay short of 90 degrees, where the view direction would be parallel to the
    // up vector given to lookAt.
    const float y0 = glm::radians(yaw), p0 = glm::radians(pitch);
    const glm::vec3 eye = target + distance * glm::vec3(std::sin(y0) * std::cos(p0), std::sin(p0), std::cos(y0) * std::cos(p0));
    // The clip planes scale with the distance, so small props and whole arenas get the same depth
    // ratio: distance 620 gives 31 to 3720. The aspect is 1 because cells are square.
    const glm::mat4 projection = glm::perspective(glm::radians(35.0f), 1.0f, distance * 0.05f, distance * 6.0f);
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(projection));
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(glm::value_ptr(view));
}

// Draws the model shaded and textured, then adds its emissive texture (when given) on top, as
// the lit programs add it.
void DrawModel(const ModelFileData& model, const std::vector<glm::mat4>* palette, GLuint texture,
               const glm::mat4& world = glm::mat4(1.0f), GLuint emissive = 0) {
    // Relies on BeginCell having left the matrix mode at GL_MODELVIEW with the view loaded. The
    // push and pop keep that view intact, so several models can share one cell.
    glPushMatrix();
    glMultMatrixf(glm::value_ptr(world));
    // Normals are turned into world space, where the light is fixed, so shading does not change as
    // the camera circles. Using the plain matrix suits the worlds passed here, which only rotate
    // and move; uneven scaling would need the inverse transpose.
    const glm::mat3 turn(world);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    const glm::vec3 light = glm::normalize(glm::vec3(0.4f, 0.8f, 0.5f));
    // Both passes send the same vertices through the same arithmetic, so their depths match
    // exactly. The glow pass depends on that.
    auto pass = [&](bool shaded) {
        glBegin(GL_TRIANGLES);
        for (uint32_t index : model.indices) {
            const ModelVertex& v = model.vertices[index];
            glm::vec4 p(v.position, 1.0f);
            glm::vec3 n = v.normal;
            if (palette) {
                glm::mat4 m(0.0f);
                // Blends the four joint matrices by weight: weights 0.75 and 0.25 give 0.75 A +
                // 0.25 B. The weights must add up to 1, or the vertex is pulled towards or away
                // from the origin. Every joint id is used as an index, even at weight 0, so each
                // must be below the palette's size.
                for (int i = 0; i < 4; ++i) m += (*palette)[v.bones.jointIds[i]] * v.bones.weights[i];
                p = m * p;
                // The 3x3 part drops the translation, which must not affect a direction. Blending
                // can change the length, so the normal is normalised again when shaded.
                n = glm::mat3(m) * n;
            }
            // Shade runs from 0.4 for surfaces at right angles to the light or facing away, up to
            // 1.0 facing it. At 60 degrees the dot product is 0.5, giving 0.4 + 0.6 * 0.5 = 0.7.
            const float shade = shaded ? 0.4f + 0.6f * std::max(0.0f, glm::dot(glm::normalize(turn * n), light)) : 1.0f;
            glColor4f(shade, shade, shade, 1.0f);
            glTexCoord2f(v.texCoord.x, v.texCoord.y);
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
    };
    glBindTexture(GL_TEXTURE_2D, texture);
    // Set on every call because the glow pass leaves additive blending behind. Texels with alpha
    // below 1 let what is already in the cell show through.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    pass(true);
    if (emissive != 0) {
        glBindTexture(GL_TEXTURE_2D, emissive);
        // The second pass lands on depths the first one wrote, so GL_LESS would reject all of it.
        // GL_LEQUAL lets the visible surface through and still hides what lies behind.
        glDepthFunc(GL_LEQUAL);
        // Adds the glow at full strength, whatever the light direction: a shaded 0.5 plus a glow
        // of 0.3 gives 0.8, and sums above 1 are clamped in a normalised colour buffer.
        glBlendFunc(GL_ONE, GL_ONE);
        pass(false);
        glDepthFunc(GL_LESS);
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// The game's world matrix: T(position) x Rx x Ry x Rz x S(scale), angles in degrees.
glm::mat4 World(glm::vec3 position, glm::vec3 rotation, glm::vec3 scale = glm::vec3(1.0f)) {
    // The last factor acts first on a vertex: scale, then z, y and x rotation, then the move.
    // Reordering these calls changes the result whenever more than one angle is set.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(rotation.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(rotation.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(rotation.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

}  // namespace

// Rows: the eleven clips in order (clip 0 at the top). Columns: eight moments from the start of
// the clip to the time the game holds it (or one loop), the camera turning 45 degrees each.
TEST(ModelPictureTest, CharacterTurntableInEveryClip) {
    const int cell = 160, columns = 8, rows = static_cast<int>(std::size(kCharacterClips));
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    // Declared after the context, so it is destroyed first, while the context still exists.
    TestFramebuffer framebuffer(cell * columns, cell * rows);
    ASSERT_TRUE(framebuffer.IsComplete());
    framebuffer.Bind();

    Skeleton skeleton;
    ASSERT_TRUE(Skeleton::Load("data/model/Characters/Ostra.skel", skeleton));
    const ModelFileData body = ReadModel("data/model/Characters/Ostra.vmsh");
    ASSERT_FALSE(body.vertices.empty());
    const char* colours[] = {"Blue", "Red", "Green", "Yellow"};
    std::vector<glm::mat4> palette(skeleton.JointCount());
    for (int row = 0; row < rows; ++row) {
        Animation clip;
        ASSERT_TRUE(Animation::Load(std::string("data/model/Characters/") + kCharacterClips[row] + ".anim", clip));
        // A positive held time sets the span in seconds; otherwise the clip's length is converted
        // from ticks, so 30 ticks at 30 per second span 1 second.
        const float span = kCharacterClipHeld[row] > 0.0f ? kCharacterClipHeld[row]
                                                          : static_cast<float>(clip.duration / clip.ticksPerSecond);
        // Each row in one colour, the last column as that colour's ghost.
        const std::string colour = colours[row % 4];
        const GLuint texture = LoadTexture("data/texture/Characters/Ostra" + colour + ".png");
        const GLuint ghost = LoadTexture("data/texture/Characters/Ostra" + colour + "Ghost.png");
        const GLuint glow = LoadTexture("data/texture/Characters/Ostra" + colour + "Emissive.png");
        ASSERT_NE(texture, 0u);
        for (int column = 0; column < columns; ++column) {
            // Dividing by columns - 1 makes both ends visible: column 0 is at 0 and column 7
            // exactly at span. A span of 0.7 gives steps of 0.1 seconds.
            const float t = span * column / (columns - 1);
            Animation::ComputeBoneTransforms(clip, skeleton, palette, t);
            // GL counts y from the bottom, so the row is flipped to put clip 0 at the top: with
            // eleven rows it starts at y = 1600. The yaw runs from 20 to 335 degrees.
            BeginCell(column * cell, (rows - 1 - row) * cell, cell, glm::vec3(0, 12, 0), 48.0f, 20.0f + 45.0f * column, 12.0f);
            DrawModel(body, &palette, column == columns - 1 ? ghost : texture, glm::mat4(1.0f), glow);
        }
        // Freed per row, so only one colour's textures are held at a time. GL ignores the name 0,
        // so a ghost or glow that did not load needs no check.
        for (GLuint name : {texture, ghost, glow}) glDeleteTextures(1, &name);
    }
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(SavePicture("CharacterTurntable.png", framebuffer));
}

// Close-ups of the blue character: front and back, the aim from the side, the shield pose,
// the end of the death, stun and celebration, and a ghost.
TEST(ModelPictureTest, CharacterCloseUps) {
    // The clip is an index into kCharacterClips, seconds count from the clip's start, and yaw
    // turns the camera, not the character.
    struct Shot {
        int clip;
        float seconds;
        float yaw;
        bool ghost;
    };
    // The loop below reads columns * rows entries, so this list must hold eight. They fill the
    // sheet from the top left, row by row.
    const Shot shots[] = {{0, 0.0f, 0.0f, false}, {0, 0.0f, 180.0f, false}, {3, 0.39f, 90.0f, false},
                          {6, 0.13f, 30.0f, false}, {8, 0.89f, 60.0f, false}, {9, 0.82f, -30.0f, false},
                          {10, 0.37f, 20.0f, false}, {2, 0.15f, -40.0f, true}};
    const int cell = 400, columns = 4, rows = 2;
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    TestFramebuffer framebuffer(cell * columns, cell * rows);
    ASSERT_TRUE(framebuffer.IsComplete());
    framebuffer.Bind();
    Skeleton skeleton;
    ASSERT_TRUE(Skeleton::Load("data/model/Characters/Ostra.skel", skeleton));
    const ModelFileData body = ReadModel("data/model/Characters/Ostra.vmsh");
    const GLuint texture = LoadTexture("data/texture/Characters/OstraBlue.png");
    const GLuint ghost = LoadTexture("data/texture/Characters/OstraBlueGhost.png");
    const GLuint glow = LoadTexture("data/texture/Characters/OstraBlueEmissive.png");
    std::vector<glm::mat4> palette(skeleton.JointCount());
    for (int i = 0; i < columns * rows; ++i) {
        const Shot& shot = shots[i];
        Animation clip;
        ASSERT_TRUE(Animation::Load(std::string("data/model/Characters/") + kCharacterClips[shot.clip] + ".anim", clip));
        Animation::ComputeBoneTransforms(clip, skeleton, palette, shot.seconds);
        // Shot 5, for example, falls in column 1 of the lower row, at x = 400, y = 0.
        BeginCell((i % columns) * cell, (rows - 1 - i / columns) * cell, cell, glm::vec3(0, 11, 0), 42.0f, shot.yaw, 10.0f);
        DrawModel(body, &palette, shot.ghost ? ghost : texture, glm::mat4(1.0f), glow);
    }
    for (GLuint name : {texture, ghost, glow}) glDeleteTextures(1, &name);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(SavePicture("CharacterCloseUps.png", framebuffer));
}

// Every static model of the catalogue, framed by its own bounds, seen from above at an angle.
TEST(ModelPictureTest, ContactSheetOfEveryModel) {
    const int cell = 200, columns = 8;
    std::vector<const ModelEntry*> entries;
    for (const ModelEntry& entry : kModelCatalogue) {
        // This sheet draws without a bone palette, so skinned entries are left out.
        if (!entry.skinned) entries.push_back(&entry);
    }
    // Rounds up so that a part-filled last row still gets space: 17 entries give (17 + 7) / 8 = 3
    // rows, and 16 give 2.
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    TestFramebuffer framebuffer(cell * columns, cell * rows);
    ASSERT_TRUE(framebuffer.IsComplete());
    framebuffer.Bind();
    for (size_t i = 0; i < entries.size(); ++i) {
        const ModelFileData model = ReadModel(std::string(entries[i]->model) + ".vmsh");
        ASSERT_FALSE(model.vertices.empty()) << entries[i]->model;
        // The bounds start inside out, so the first vertex sets both. The assert above guarantees
        // there is one.
        glm::vec3 low(1e30f), high(-1e30f);
        for (const ModelVertex& v : model.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        // Half the diagonal of the bounding box. The floor of 0.5 keeps the camera distance, and
        // with it the clip planes, above zero for a tiny model. At 3.2 radii the 35 degree view
        // reaches about 1.01 radii to each side of the centre.
        const float radius = std::max(glm::length(high - low) * 0.5f, 0.5f);
        const GLuint texture = LoadTexture(entries[i]->texture);
        // The catalogue marks a model without a glow by the text "0", which must not be taken for
        // a file path.
        const GLuint glow = std::string(entries[i]->emissive) == "0" ? 0 : LoadTexture(entries[i]->emissive);
        const int column = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        BeginCell(column * cell, (rows - 1 - row) * cell, cell, (low + high) * 0.5f, radius * 3.2f, 30.0f, 30.0f);
        DrawModel(model, nullptr, texture, glm::mat4(1.0f), glow);
        glDeleteTextures(1, &texture);
        if (glow != 0) glDeleteTextures(1, &glow);
    }
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(SavePicture("ModelContactSheet.png", framebuffer));
}

// Each theme's pieces put together the way a level places them, with two players in it: the
// floor, the surround, walls on the four edges, pillars and props, players with their marker
// rings (laid flat and turned as the game does), one aiming and one blocking behind its shield
// (placed as the game places it, with the shipped player tuning's offsets: 16 ahead, 10 up, both
// angles -90).
TEST(ModelPictureTest, ArenaSceneOfEveryTheme) {
    // The name is the prefix of the theme's floor, surround, wall and pillar files; props hold
    // full model names. All three slots are loaded, so a theme with fewer props has to repeat one.
    struct Theme {
        const char* name;
        const char* props[3];
    };
    const Theme themes[] = {{"Stone", {"StoneMonolith", "StoneFallen", "StoneTree"}},
                            {"Factory", {"FactoryCrate", "FactoryBarrel", "FactoryMachine"}},
                            {"Oriental", {"OrientalLantern", "OrientalTree", "OrientalGate"}},
                            {"Tutorial", {"TutorialPillar", "TutorialPillar", "TutorialPillar"}}};
    const int cell = 640;
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    TestFramebuffer framebuffer(cell * 2, cell * 2);
    ASSERT_TRUE(framebuffer.IsComplete());
    framebuffer.Bind();
    Skeleton skeleton;
    ASSERT_TRUE(Skeleton::Load("data/model/Characters/Ostra.skel", skeleton));
    const ModelFileData body = ReadModel("data/model/Characters/Ostra.vmsh");
    const ModelFileData marker = ReadModel("data/model/Props/Marker.vmsh");
    const ModelFileData shield = ReadModel("data/model/Props/Shield.vmsh");
    // Here palette is a texture shared by the surrounds, walls, pillars and props of all themes,
    // not the bone matrices that name holds in the character tests.
    const GLuint palette = LoadTexture("data/texture/Arena/ArenaPalette.png");
    const GLuint red = LoadTexture("data/texture/Characters/OstraRed.png");
    const GLuint blue = LoadTexture("data/texture/Characters/OstraBlue.png");
    const GLuint shieldTexture = LoadTexture("data/texture/Props/Shield.png");
    const GLuint paletteGlow = LoadTexture("data/texture/Arena/ArenaPaletteEmissive.png");
    const GLuint redGlow = LoadTexture("data/texture/Characters/OstraRedEmissive.png");
    const GLuint blueGlow = LoadTexture("data/texture/Characters/OstraBlueEmissive.png");
    Animation aim, block;
    ASSERT_TRUE(Animation::Load("data/model/Characters/Ostra_03_Aim.anim", aim));
    ASSERT_TRUE(Animation::Load("data/model/Characters/Ostra_06_ShieldUp.anim", block));
    // Two separate palettes, because both poses are drawn in every scene. They are computed once,
    // at the same times as the close-ups of clips 3 and 6.
    std::vector<glm::mat4> aimPose(skeleton.JointCount()), blockPose(skeleton.JointCount());
    Animation::ComputeBoneTransforms(aim, skeleton, aimPose, 0.39f);
    Animation::ComputeBoneTransforms(block, skeleton, blockPose, 0.13f);
    for (int t = 0; t < 4; ++t) {
        const std::string arena = std::string("data/model/Arena/") + themes[t].name;
        BeginCell((t % 2) * cell, (1 - t / 2) * cell, cell, glm::vec3(0, 0, 20), 620.0f, 0.0f, 58.0f);
        const GLuint floorTexture = LoadTexture(std::string("data/texture/Arena/") + themes[t].name + "Floor.png");
        DrawModel(ReadModel(arena + "Floor.vmsh"), nullptr, floorTexture);
        DrawModel(ReadModel(arena + "Surround.vmsh"), nullptr, palette, glm::mat4(1.0f), paletteGlow);
        const ModelFileData wall = ReadModel(arena + "Wall.vmsh");
        for (int k = -2; k <= 1; ++k) {
            // Gives -150, -50, 50 and 150: four pieces per side, 100 apart and centred on the
            // arena.
            const float along = 50.0f + 100.0f * k;
            // The four angles turn the wall model's +z side inwards on each edge; for example, 90
            // degrees about y turns +z to +x, which points inwards from x = -205.
            DrawModel(wall, nullptr, palette, World({along, 0, -205}, {0, 0, 0}), paletteGlow);
            DrawModel(wall, nullptr, palette, World({along, 0, 205}, {0, 180, 0}), paletteGlow);
            DrawModel(wall, nullptr, palette, World({-205, 0, along}, {0, 90, 0}), paletteGlow);
            DrawModel(wall, nullptr, palette, World({205, 0, along}, {0, -90, 0}), paletteGlow);
        }
        const ModelFileData pillar = ReadModel(arena + "Pillar.vmsh");
        DrawModel(pillar, nullptr, palette, World({-90, 0, -60}, {0, 0, 0}), paletteGlow);
        DrawModel(pillar, nullptr, palette, World({90, 0, 60}, {0, 30, 0}), paletteGlow);
        for (int p = 0; p < 3; ++p) {
            const glm::vec3 spots[3] = {{120, 0, -130}, {-140, 0, 120}, {0, 0, -150}};
            DrawModel(ReadModel(std::string("data/model/Arena/") + themes[t].props[p] + ".vmsh"), nullptr, palette,
                      World(spots[p], {0, 40.0f * p, 0}), paletteGlow);
        }
        // The blue player aims at the red one, who blocks facing back at it.
        const glm::vec3 bluePosition(-60, 0, 40), redPosition(60, 0, 10);
        // The headings are 180 degrees apart, so the two players face opposite ways.
        const float blueHeading = 76.0f, redHeading = 256.0f;
        DrawModel(body, &aimPose, blue, World(bluePosition, {0, blueHeading, 0}), blueGlow);
        // The z rotation acts first and spins the ring in its own plane, then -90 about x lays it
        // flat with its +z side up. The ring therefore turns by the same heading as the body. The
        // half unit of height keeps it out of the plane y = 0.
        DrawModel(marker, nullptr, blue, World(bluePosition + glm::vec3(0, 0.5f, 0), {-90, 0, blueHeading}), blueGlow);
        DrawModel(body, &blockPose, red, World(redPosition, {0, redHeading, 0}), redGlow);
        DrawModel(marker, nullptr, red, World(redPosition + glm::vec3(0, 0.5f, 0), {-90, 0, redHeading}), redGlow);
        // Works out to 16 units along the direction that the body's +z takes after its turn. For
        // heading 256, theta is 166 degrees and the offset is about (-15.5, 10, -3.9). The minus
        // on the sine follows the sense of a rotation about y.
        const float theta = glm::radians(redHeading - 90.0f);
        const glm::vec3 offset(16.0f * std::cos(theta), 10.0f, -16.0f * std::sin(theta));
        DrawModel(shield, nullptr, shieldTexture, World(redPosition + offset, {0, redHeading - 90.0f, -90.0f}));
        // Only the floor texture belongs to one theme; the others are reused by the next scene and
        // freed after the loop.
        glDeleteTextures(1, &floorTexture);
    }
    for (GLuint texture : {palette, red, blue, shieldTexture, paletteGlow, redGlow, blueGlow}) glDeleteTextures(1, &texture);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(SavePicture("ArenaScenes.png", framebuffer));
}
