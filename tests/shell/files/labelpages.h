#pragma once

#include "config.h"
#include "history.h"
#include "labelfile.h"
#include "mergemenu.h"
#include "scene.h"
#include "seqmenu.h"

// What a label file holds, outside a main window: the settings object, a scene and the
// sequence and merge pages, joined as the label file's parts as the window joins them.
struct LabelPages
{
    LabelPages()
    {
        parts.config = Config::instance();
        parts.scene = &scene;
        parts.sequence = {[this](QDataStream &out) { seq.save(out); },
                          [this](QDataStream &in, int version) { return seq.readSection(in, version); }};
        parts.merge = {[this](QDataStream &out) { merge.save(out); },
                       [this](QDataStream &in, int version) { return merge.readSection(in, version); }};
    }
    ~LabelPages() { History::instance()->clear(); }

    QImage preview()
    {
        const Config *config = Config::instance();
        return LabelFile::thumbnail(&scene, config->canvasSize(), config->printerDpi());
    }

    Scene scene;
    SeqMenu seq;
    MergeMenu merge;
    LabelFile::Parts parts;
};
