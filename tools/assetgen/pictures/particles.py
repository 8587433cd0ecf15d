"""Particle definitions as property lists (the usual emitter keys)."""
import os
import plistlib


def _emitter(**kw):
    base = dict(
        angle=90.0, angleVariance=360.0, blendFuncSource=770, blendFuncDestination=771, duration=-1.0,
        emitterType=0, gravityx=0.0, gravityy=0.0, maxParticles=50, maxRadius=0.0, maxRadiusVariance=0.0,
        minRadius=0.0, minRadiusVariance=0.0, particleLifespan=1.0, particleLifespanVariance=0.3,
        radialAccelVariance=0.0, radialAcceleration=0.0, rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
        rotationStart=0.0, rotationStartVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0,
        sourcePositionVariancex=0.0, sourcePositionVariancey=0.0, sourcePositionx=0.0, sourcePositiony=0.0,
        speed=60.0, speedVariance=20.0, startParticleSize=20.0, startParticleSizeVariance=5.0,
        finishParticleSize=20.0, finishParticleSizeVariance=5.0, tangentialAccelVariance=0.0,
        tangentialAcceleration=0.0,
        startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0, startColorAlpha=1.0,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.0, startColorVarianceBlue=0.0, startColorVarianceAlpha=0.0,
        finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
        finishColorVarianceRed=0.0, finishColorVarianceGreen=0.0, finishColorVarianceBlue=0.0, finishColorVarianceAlpha=0.0,
        textureFileName='', yCoordFlipped=1)
    for k, v in kw.items():
        base[k] = float(v) if isinstance(v, int) and k not in ('maxParticles', 'emitterType', 'blendFuncSource',
                                                                 'blendFuncDestination', 'yCoordFlipped') else v
    return base


DUST = _emitter(configName='ParticleDust1', maxParticles=40, duration=0.3, speed=90.0, speedVariance=40.0,
                gravityy=-60.0, particleLifespan=0.8, particleLifespanVariance=0.3, startParticleSize=40.0,
                startParticleSizeVariance=15.0, finishParticleSize=90.0, finishParticleSizeVariance=20.0,
                startColorRed=0.92, startColorGreen=0.84, startColorBlue=0.68, startColorAlpha=0.7,
                finishColorRed=0.92, finishColorGreen=0.84, finishColorBlue=0.68, finishColorAlpha=0.0,
                sourcePositionVariancex=20.0, sourcePositionVariancey=10.0, textureFileName='dig_nuvoletta.png')

SHINE = _emitter(configName='shineBright', maxParticles=60, duration=1.5, speed=10.0, speedVariance=5.0,
                 particleLifespan=1.5, particleLifespanVariance=0.5, startParticleSize=40.0,
                 startParticleSizeVariance=10.0, finishParticleSize=66.0, finishParticleSizeVariance=10.0,
                 rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=90.0, rotationEndVariance=45.0,
                 startColorRed=1.0, startColorGreen=0.95, startColorBlue=0.7, startColorAlpha=1.0,
                 startColorVarianceBlue=0.2, finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0,
                 finishColorAlpha=0.0, blendFuncSource=770, blendFuncDestination=1,
                 sourcePositionVariancex=60.0, sourcePositionVariancey=60.0, textureFileName='stars.png')


def build(out_sheets):
    os.makedirs(out_sheets, exist_ok=True)
    for name, doc in (('ParticleDust1.plist', DUST), ('shineBright.plist', SHINE)):
        with open(os.path.join(out_sheets, name), 'wb') as f:
            plistlib.dump(doc, f, fmt=plistlib.FMT_XML, sort_keys=True)
