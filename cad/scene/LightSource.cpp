/*
 * Copies a light's settings between nodes and turns them into the state of one OpenGL light.
 * SetupLight places the light under its parent's matrix with the four values from GLPosition, then
 * sets cone, colours and attenuation. OpenGL transforms position and spot direction by the
 * model-view matrix current at the call, so the view matrix has to be loaded beforehand.
 */
#include "LightSource.h"

#include <GL/gl.h>

void TGLLightSource::Assign(const TGLBaseSceneObject& Source) {
    TGLBaseSceneObject::Assign(Source);
    // A source that is no light still hands over what the base class copies; the light settings
    // here then stay as they are.
    if (const auto* l = dynamic_cast<const TGLLightSource*>(&Source)) {
        Ambient = l->Ambient;
        Diffuse = l->Diffuse;
        Specular = l->Specular;
        ConstAttenuation = l->ConstAttenuation;
        LinearAttenuation = l->LinearAttenuation;
        QuadraticAttenuation = l->QuadraticAttenuation;
        SpotDirection = l->SpotDirection;
        SpotCutOff = l->SpotCutOff;
        SpotExponent = l->SpotExponent;
        LightStyle = l->LightStyle;
        Shining = l->Shining;
    }
}

TGLColorVector TGLLightSource::GLPosition() const {
    if (LightStyle == TLightStyle::lsParallel)
        return {static_cast<float>(-SpotDirection.x), static_cast<float>(-SpotDirection.y),
                static_cast<float>(-SpotDirection.z), 0.0f};
    const TPoint3D p = Position();
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 1.0f};
}

void TGLLightSource::SetupLight(int Index) const {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(Index);
    if (!Shining) {
        glDisable(light);
        return;
    }
    glPushMatrix();
    // The light's own position is applied through GL_POSITION, so only its parents move it.
    if (Parent()) scenegl::GLMultMatrix(Parent()->AbsoluteMatrix());
    const TGLColorVector pos = GLPosition();
    glLightfv(light, GL_POSITION, pos.data());
    if (LightStyle == TLightStyle::lsSpot && SpotCutOff != 180.0f) {
        const float dir[3] = {static_cast<float>(SpotDirection.x), static_cast<float>(SpotDirection.y),
                              static_cast<float>(SpotDirection.z)};
        glLightfv(light, GL_SPOT_DIRECTION, dir);
        glLightf(light, GL_SPOT_CUTOFF, SpotCutOff);
        glLightf(light, GL_SPOT_EXPONENT, SpotExponent);
    } else {
        // An earlier light on this index may have left a cone behind. At a cutoff of 180 OpenGL
        // ignores spot direction and exponent, so those need no reset.
        glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    }
    glPopMatrix();
    glLightfv(light, GL_AMBIENT, Ambient.data());
    glLightfv(light, GL_DIFFUSE, Diffuse.data());
    glLightfv(light, GL_SPECULAR, Specular.data());
    // At distance d OpenGL divides the light by constant + linear * d + quadratic * d * d: 1, 0.5
    // and 0 halve it at d = 2. Parallel lights, with w 0, are not attenuated.
    glLightf(light, GL_CONSTANT_ATTENUATION, ConstAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, LinearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, QuadraticAttenuation);
    glEnable(light);
}
