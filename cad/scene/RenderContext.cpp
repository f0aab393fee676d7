/*
 * Translates the scene's own enumerations into OpenGL constants and passes switches, material
 * colours and polygon modes straight on. The two ToGL functions do the mapping for the class's
 * methods. No call is skipped because a state seems to be set already, so direct OpenGL calls
 * elsewhere cannot put this layer out of step. Every method needs a current context.
 */
#include "RenderContext.h"

#include <GL/gl.h>

namespace {

GLenum ToGL(TGLState S) {
    switch (S) {
        case TGLState::DepthTest:
            return GL_DEPTH_TEST;
        case TGLState::Blend:
            return GL_BLEND;
        case TGLState::AlphaTest:
            return GL_ALPHA_TEST;
        case TGLState::CullFace:
            return GL_CULL_FACE;
        case TGLState::Lighting:
            return GL_LIGHTING;
        case TGLState::Texture2D:
            return GL_TEXTURE_2D;
        case TGLState::Normalize:
            return GL_NORMALIZE;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new state lacks its case.
    return GL_DEPTH_TEST;
}

GLenum ToGL(TCullFaceMode F) {
    switch (F) {
        case TCullFaceMode::cmFront:
            return GL_FRONT;
        case TCullFaceMode::cmBack:
            return GL_BACK;
        case TCullFaceMode::cmFrontAndBack:
            return GL_FRONT_AND_BACK;
    }
    return GL_FRONT_AND_BACK;
}

}  // namespace

void TGLStateCache::Enable(TGLState S) { glEnable(ToGL(S)); }
void TGLStateCache::Disable(TGLState S) { glDisable(ToGL(S)); }
bool TGLStateCache::IsEnabled(TGLState S) { return glIsEnabled(ToGL(S)) == GL_TRUE; }

void TGLStateCache::SetGLMaterialColors(TCullFaceMode Face, const TGLColorVector& Emission,
                                        const TGLColorVector& Ambient, const TGLColorVector& Diffuse,
                                        const TGLColorVector& Specular, float Shininess) {
    const GLenum f = ToGL(Face);
    glMaterialfv(f, GL_EMISSION, Emission.data());
    glMaterialfv(f, GL_AMBIENT, Ambient.data());
    glMaterialfv(f, GL_DIFFUSE, Diffuse.data());
    glMaterialfv(f, GL_SPECULAR, Specular.data());
    // OpenGL accepts a shininess from 0 to 128; a value outside raises an error and leaves the old
    // one in force.
    glMaterialf(f, GL_SHININESS, Shininess);
}

void TGLStateCache::SetPolygonMode(TCullFaceMode Face, TPolygonMode Mode) {
    const GLenum m = Mode == TPolygonMode::pmFill    ? GL_FILL
                     : Mode == TPolygonMode::pmLines ? GL_LINE
                                                     : GL_POINT;
    glPolygonMode(ToGL(Face), m);
}
