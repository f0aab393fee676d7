/*
 * Keeps named materials and turns them into fixed-function OpenGL state around a piece of drawing.
 * Apply sets face colours, blending and texture, and notes in two flags what UnApply has to take
 * back, so the two calls belong in pairs. Pictures are only stored when assigned; they reach
 * OpenGL on the first Bind with a context current. The helpers at the end let OpenGL compute S and
 * T from planes instead of taking them from the vertices.
 */
#include "MaterialLibrary.h"

#include <GL/gl.h>

#include <QFileInfo>
#include <QOpenGLContext>

#include "ZorvResXPlorer.h"

// ---- TGLTexture ------------------------------------------------------------------------------

void TGLTexture::SetImage(const QImage& Image) {
    // Needs no context: clearing FLoaded makes the next Bind upload the new picture.
    FImage = Image;
    FLoaded = false;
}

bool TGLTexture::Bind() {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (FImage.isNull() || !ctx) return false;
    // A texture name counts only within its share group. With no name yet, or one from another
    // group, the picture has to be uploaded again even if FLoaded says otherwise.
    if (FHandle.Handle() == 0 || FHandle.ShareGroup() != ctx->shareGroup()) FLoaded = false;
    const uint32_t name = FHandle.AllocateHandle();
    if (name == 0) return false;
    glBindTexture(GL_TEXTURE_2D, name);
    if (!FLoaded) {
        // OpenGL's first row is the bottom one.
        const QImage rgba = FImage.convertToFormat(QImage::Format_RGBA8888).mirrored();
        // RGBA8888 rows take 4 bytes per pixel, so they fit this alignment without padding at any
        // width: 3 pixels make 12 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.constBits());
        // OpenGL's default minifying filter reads mipmaps. Only level 0 is uploaded, so with that
        // default the texture would be incomplete and not show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        FLoaded = true;
    }
    return true;
}

// ---- TGLMaterial -----------------------------------------------------------------------------

TGLMaterial::TGLMaterial()
    : FFront(std::make_unique<TGLZorvFaceProperties>(this)),
      FBack(std::make_unique<TGLZorvFaceProperties>(this)) {}

void TGLMaterial::Assign(const TGLMaterial& Source) {
    FFront->Assign(Source.FFront.get());
    FBack->Assign(Source.FBack.get());
    BlendingMode = Source.BlendingMode;
    // Only the picture is copied, not the texture name: this material uploads its own texture on
    // its next Bind.
    FTexture.SetImage(Source.FTexture.Image());
}

// ---- TGLLibMaterial --------------------------------------------------------------------------

void TGLLibMaterial::Apply(TRenderContextInfo& rci) {
    // Cleared before the early return, so that an UnApply after a skipped Apply changes nothing.
    FTextured = false;
    FBlending = false;
    if (rci.ignoreMaterials) return;
    Material.FrontProperties().Apply(rci, TCullFaceMode::cmFront);
    Material.BackProperties().Apply(rci, TCullFaceMode::cmBack);
    if (!rci.ignoreBlendingRequests) {
        switch (Material.BlendingMode) {
            case TBlendingMode::bmOpaque:
                rci.GLStates.Disable(TGLState::Blend);
                break;
            case TBlendingMode::bmTransparency:
                rci.GLStates.Enable(TGLState::Blend);
                // With source alpha 0.25 the result is a quarter of the new colour plus three
                // quarters of what is there. The additive mode below keeps all of what is there
                // and adds the new colour times its alpha.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                FBlending = true;
                break;
            case TBlendingMode::bmAdditive:
                rci.GLStates.Enable(TGLState::Blend);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                FBlending = true;
                break;
        }
    }
    if (Material.Texture().Enabled() && Material.Texture().Bind()) {
        rci.GLStates.Enable(TGLState::Texture2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        // With a scale of 0.5 in x, coordinates 0 to 4 become 0 to 2, so the picture repeats twice
        // across them. The matrix mode goes back to model-view because later matrix calls act on
        // whichever mode is current.
        glScaled(TextureScale.x, TextureScale.y, TextureScale.z);
        glMatrixMode(GL_MODELVIEW);
        FTextured = true;
    }
}

bool TGLLibMaterial::UnApply(TRenderContextInfo& rci) {
    // The flags decide, not the material's present settings, so a texture or blending mode changed
    // since Apply is still undone correctly. Face colours stay as set.
    if (FTextured) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glBindTexture(GL_TEXTURE_2D, 0);
        rci.GLStates.Disable(TGLState::Texture2D);
        FTextured = false;
    }
    if (FBlending) {
        rci.GLStates.Disable(TGLState::Blend);
        FBlending = false;
    }
    return false;
}

void TGLLibMaterial::Assign(const TGLLibMaterial& Source) {
    Material.Assign(Source.Material);
    TextureScale = Source.TextureScale;
}

// ---- TGLMaterialLibrary ----------------------------------------------------------------------

TGLLibMaterial& TGLMaterialLibrary::AddMaterial(const QString& Name) {
    // Each material has its own allocation, so references handed out survive growth of the vector,
    // until Clear or Assign. Duplicate names are accepted, but LibMaterialByName finds only the
    // first.
    FMaterials.push_back(std::make_unique<TGLLibMaterial>(Name));
    return *FMaterials.back();
}

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const QString& Name) const {
    for (const auto& m : FMaterials)
        if (m->Name() == Name) return m.get();
    return nullptr;
}

void TGLMaterialLibrary::Assign(const TGLMaterialLibrary& Source) {
    // Clearing first would destroy the source when a library is assigned to itself.
    if (&Source == this) return;
    FMaterials.clear();
    for (const auto& m : Source.FMaterials) AddMaterial(m->Name()).Assign(*m);
}

TGLLibMaterial& TGLMaterialLibrary::AddTextureMaterial(const QString& Name, const QImage& Image) {
    TGLLibMaterial& m = AddMaterial(Name);
    m.Material.Texture().SetImage(Image);
    // The texture carries the colour; the lights shade it.
    m.Material.FrontProperties().Diffuse().Initialize({1.0f, 1.0f, 1.0f, 1.0f});
    m.Material.BackProperties().Diffuse().Initialize({1.0f, 1.0f, 1.0f, 1.0f});
    return m;
}

QImage TGLMaterialLibrary::LoadTextureImage(const QString& FileOrResourceName,
                                            const TZorvResourceReader* Resources) {
    if (FileOrResourceName.isEmpty()) return {};
    const QFileInfo file(FileOrResourceName);
    if (file.exists() && file.isFile()) {
        QImage image(FileOrResourceName);
        // A file that exists but cannot be read as a picture does not end the search; the
        // resources are tried next.
        if (!image.isNull()) return image;
    }
    if (!Resources) return {};
    const TZorvResource* r = Resources->Resources().FindByName(FileOrResourceName);
    if (!r || (r->ResourceType() != TZorvResourceType::RT_BITMAP &&
               r->ResourceType() != TZorvResourceType::RT_RCDATA))
        return {};
    return QImage(r->Path());
}

TGLLibMaterial* TGLMaterialLibrary::AddTextureMaterial(const QString& Name, const QString& FileOrResourceName,
                                                       const TZorvResourceReader* Resources) {
    const QImage image = LoadTextureImage(FileOrResourceName, Resources);
    // Tested before a material is added, so a failed load leaves the library unchanged. The
    // returned pointer stays owned by the library.
    if (image.isNull()) return nullptr;
    return &AddTextureMaterial(Name, image);
}

// ---- texture-coordinate generation -----------------------------------------------------------

namespace scenegl {

namespace {
void SetTexGen(GLenum Mode, GLenum PlaneName, const std::array<double, 4>& S,
               const std::array<double, 4>& T) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, static_cast<GLint>(Mode));
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, static_cast<GLint>(Mode));
    // Each coordinate is the dot product of its plane with the vertex: an S plane of {0.5, 0, 0,
    // 1} gives s = 3 at x = 4.
    glTexGendv(GL_S, PlaneName, S.data());
    glTexGendv(GL_T, PlaneName, T.data());
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
}
}  // namespace

void SetEyeLinearTexGen(const std::array<double, 4>& SPlane, const std::array<double, 4>& TPlane) {
    // OpenGL multiplies eye planes by the inverse of the model-view matrix current at this call,
    // so that matrix must be in place first. Object planes are stored as given.
    SetTexGen(GL_EYE_LINEAR, GL_EYE_PLANE, SPlane, TPlane);
}

void SetObjectLinearTexGen(const std::array<double, 4>& SPlane, const std::array<double, 4>& TPlane) {
    SetTexGen(GL_OBJECT_LINEAR, GL_OBJECT_PLANE, SPlane, TPlane);
}

void DisableTexGen() {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

}  // namespace scenegl
