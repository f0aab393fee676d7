#pragma once
// Named materials of a drawing: the two face sides, how the material blends with what lies
// behind it, and an optional texture with its scale. Textures modulate the lit colour. Texture
// pictures come from image files or from the program's resource registry (ZorvResXPlorer.h);
// nothing is ever loaded as a library to get at them.
//
// Texture objects are created in the share group of the context current when first applied and
// freed there (GLHandles.h).

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "GLHandles.h"
#include "GLZorvObjects.h"

class TZorvResourceReader;

enum class TBlendingMode : uint8_t {
    bmOpaque,        // no blending
    bmTransparency,  // source alpha over what lies behind
    bmAdditive,      // source alpha added to what lies behind
};

class TGLTexture {
  public:
    // An empty picture switches the texture off.
    void SetImage(const QImage& Image);
    const QImage& Image() const { return FImage; }
    bool Enabled() const { return !FImage.isNull(); }
    // Binds the texture in the current context, loading the picture first when this context's
    // share group has not got it yet. False when there is nothing to bind or no context.
    bool Bind();

  private:
    QImage FImage;
    TGLTextureHandle FHandle;
    bool FLoaded = false;
};

class TGLMaterial : public TGLNotifyOwner {
  public:
    TGLMaterial();
    TGLZorvFaceProperties& FrontProperties() { return *FFront; }
    TGLZorvFaceProperties& BackProperties() { return *FBack; }
    const TGLZorvFaceProperties& FrontProperties() const { return *FFront; }
    const TGLZorvFaceProperties& BackProperties() const { return *FBack; }
    TBlendingMode BlendingMode = TBlendingMode::bmOpaque;
    TGLTexture& Texture() { return FTexture; }
    const TGLTexture& Texture() const { return FTexture; }
    // Whether drawing with the material mixes with what lies behind.
    bool Blended() const { return BlendingMode != TBlendingMode::bmOpaque; }
    void Assign(const TGLMaterial& Source);

  private:
    std::unique_ptr<TGLZorvFaceProperties> FFront;
    std::unique_ptr<TGLZorvFaceProperties> FBack;
    TGLTexture FTexture;
};

class TGLLibMaterial {
  public:
    explicit TGLLibMaterial(QString Name) : FName(std::move(Name)) {}
    const QString& Name() const { return FName; }
    TGLMaterial Material;
    // Texture coordinates are multiplied by this (the texture repeats 1/scale times per unit).
    TPoint3D TextureScale{1.0, 1.0, 1.0};

    // Colours of both sides, blending, texture with its scale in the texture matrix.
    void Apply(TRenderContextInfo& rci);
    // Undoes Apply (texture matrix, texture, blending). Answers whether another drawing pass
    // is wanted: never for these single-pass materials, but callers loop on it.
    bool UnApply(TRenderContextInfo& rci);
    void Assign(const TGLLibMaterial& Source);

  private:
    QString FName;
    bool FTextured = false;
    bool FBlending = false;
};

class TGLMaterialLibrary {
  public:
    // A new material of that name, added at the end.
    TGLLibMaterial& AddMaterial(const QString& Name);
    // The first material of that exact name, nullptr when there is none.
    TGLLibMaterial* LibMaterialByName(const QString& Name) const;
    int Count() const { return static_cast<int>(FMaterials.size()); }
    TGLLibMaterial& Materials(int i) const { return *FMaterials[static_cast<size_t>(i)]; }
    void Clear() { FMaterials.clear(); }
    // Replaces the materials by copies of the source's.
    void Assign(const TGLMaterialLibrary& Source);

    // A material that shows Image as its texture.
    TGLLibMaterial& AddTextureMaterial(const QString& Name, const QImage& Image);
    // The picture for a texture name: the image file of that path when it exists, else the
    // bitmap or raw-data resource of that name in Resources (when given). Null when neither
    // holds a readable picture.
    static QImage LoadTextureImage(const QString& FileOrResourceName, const TZorvResourceReader* Resources);
    // AddTextureMaterial with LoadTextureImage; nullptr when no picture was found.
    TGLLibMaterial* AddTextureMaterial(const QString& Name, const QString& FileOrResourceName,
                                       const TZorvResourceReader* Resources);

  private:
    std::vector<std::unique_ptr<TGLLibMaterial>> FMaterials;
};

namespace scenegl {

// Texture-coordinate generation for S and T. Each sets the planes together with the mode they
// belong to: eye planes with eye-linear generation, object planes with object-linear.
void SetEyeLinearTexGen(const std::array<double, 4>& SPlane, const std::array<double, 4>& TPlane);
void SetObjectLinearTexGen(const std::array<double, 4>& SPlane, const std::array<double, 4>& TPlane);
void DisableTexGen();

}  // namespace scenegl
