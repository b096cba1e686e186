#!/usr/bin/env python3
"""Converts a pose landmark model from TensorFlow Lite to ONNX for OpenCV's dnn
module (OpenCV 4.6 reads ONNX, not TensorFlow Lite).

    tflite_to_onnx.py MODEL.tflite OUT.onnx

The ONNX graph keeps the two outputs the program reads (see tflite_graph.py):
"landmarks" (1x195) and "presence" (1x1); the segmentation mask, the heat map and
the world landmarks are left out with the operators only they need. Its input
"image" is 1x3x256x256, RGB in [0, 1], channels first as OpenCV's blobs are; the
whole graph is converted to channels first. Float16 weights behind DEQUANTIZE
become float32 initializers. Opset 11, except that Clip carries its bounds as
attributes, the only form OpenCV 4.6 reads."""

import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

import tflite_graph as tfl

OUTPUT_NAMES = {tfl.LANDMARKS_OUTPUT: "landmarks", tfl.PRESENCE_OUTPUT: "presence"}
NHWC_TO_NCHW = (0, 3, 1, 2)


def same_padding(size, kernel, stride, dilation):
    """TensorFlow's SAME padding of one axis: (before, after)."""
    effective = (kernel - 1) * dilation + 1
    out = -(-size // stride)
    total = max((out - 1) * stride + effective - size, 0)
    return total // 2, total - total // 2


def convert(graph):
    nodes, initializers = [], []
    names = {}

    def name(index):
        return names.setdefault(index, "t%d" % index)

    def constant(index):
        t = graph.tensors[index]
        if t.data is not None:
            return t.data.astype(np.float32) if t.dtype == np.float16 else t.data
        return folded.get(index)

    def add_initializer(array, label):
        initializers.append(numpy_helper.from_array(array, label))
        return label

    def activation(kind, out_label, label):
        if kind == tfl.ACT_NONE:
            return
        if kind == tfl.ACT_RELU6:
            nodes.append(helper.make_node("Clip", [label], [out_label], min=0.0, max=6.0))
        elif kind == tfl.ACT_RELU:
            nodes.append(helper.make_node("Relu", [label], [out_label]))
        else:
            raise tfl.FormatError("fused activation %d is not supported" % kind)

    folded = {}
    ops = graph.needed_for([graph.tensor(n).index for n in OUTPUT_NAMES])
    for op in ops:
        if op.code == tfl.DEQUANTIZE:
            folded[op.outputs[0]] = graph.tensors[op.inputs[0]].data.astype(np.float32)
    image = graph.tensors[graph.inputs[0]]
    names[image.index] = "image"
    for name_tf, name_onnx in OUTPUT_NAMES.items():
        names[graph.tensor(name_tf).index] = name_onnx

    for k, op in enumerate(ops):
        if op.code == tfl.DEQUANTIZE:
            continue
        out = op.outputs[0]
        o = op.options
        fused = o.get("activation", tfl.ACT_NONE)
        target = name(out) if fused == tfl.ACT_NONE else "pre%d" % k
        x = name(op.inputs[0])
        if op.code in (tfl.CONV_2D, tfl.DEPTHWISE_CONV_2D):
            w = constant(op.inputs[1])
            b = constant(op.inputs[2]) if len(op.inputs) > 2 and op.inputs[2] >= 0 else None
            if op.code == tfl.CONV_2D:
                weights, group = w.transpose(NHWC_TO_NCHW), 1
            else:
                weights = w.transpose(3, 0, 1, 2)
                group = graph.tensors[op.inputs[0]].shape[3]
            kh, kw = weights.shape[2:]
            _, h, wd, _ = graph.tensors[op.inputs[0]].shape
            if o["padding"] == tfl.PADDING_SAME:
                ph = same_padding(h, kh, o["stride"][0], o["dilation"][0])
                pw = same_padding(wd, kw, o["stride"][1], o["dilation"][1])
            else:
                ph = pw = (0, 0)
            inputs = [x, add_initializer(np.ascontiguousarray(weights), "w%d" % k)]
            if b is not None:
                inputs.append(add_initializer(b, "b%d" % k))
            nodes.append(helper.make_node(
                "Conv", inputs, [target], kernel_shape=[kh, kw], strides=list(o["stride"]),
                dilations=list(o["dilation"]), pads=[ph[0], pw[0], ph[1], pw[1]], group=group))
        elif op.code == tfl.ADD:
            y = op.inputs[1]
            yname = name(y) if constant(y) is None else add_initializer(constant(y), "c%d" % k)
            nodes.append(helper.make_node("Add", [x, yname], [target]))
        elif op.code == tfl.PAD:
            p = constant(op.inputs[1]).astype(np.int64)[list(NHWC_TO_NCHW)]
            pads = add_initializer(np.concatenate([p[:, 0], p[:, 1]]), "p%d" % k)
            nodes.append(helper.make_node("Pad", [x, pads], [target], mode="constant"))
        elif op.code == tfl.MAX_POOL_2D:
            if o["padding"] != tfl.PADDING_VALID:
                raise tfl.FormatError("MAX_POOL_2D with SAME padding is not supported")
            nodes.append(helper.make_node("MaxPool", [x], [target], kernel_shape=list(o["size"]),
                                          strides=list(o["stride"])))
        elif op.code == tfl.RESIZE_BILINEAR:
            if o["align_corners"]:
                mode = "align_corners"
            elif o["half_pixel"]:
                mode = "half_pixel"
            else:
                mode = "asymmetric"
            _, h, wd, _ = graph.tensors[op.inputs[0]].shape
            _, oh, ow, _ = graph.tensors[out].shape
            roi = add_initializer(np.zeros(0, np.float32), "roi%d" % k)
            scales = add_initializer(np.array([1, 1, oh / h, ow / wd], np.float32), "s%d" % k)
            nodes.append(helper.make_node("Resize", [x, roi, scales], [target], mode="linear",
                                          coordinate_transformation_mode=mode))
        elif op.code == tfl.LOGISTIC:
            nodes.append(helper.make_node("Sigmoid", [x], [target]))
        elif op.code == tfl.RESHAPE:
            # Channels last again before flattening, so that the values come in
            # the original order.
            shape = graph.tensors[out].shape
            nodes.append(helper.make_node("Transpose", [x], ["nhwc%d" % k], perm=[0, 2, 3, 1]))
            s = add_initializer(np.array(shape, np.int64), "shape%d" % k)
            nodes.append(helper.make_node("Reshape", ["nhwc%d" % k, s], [target]))
        else:
            raise tfl.FormatError("operator %s is not supported" % op.name)
        activation(fused, name(out), target)

    n, h, w, c = image.shape
    inputs = [helper.make_tensor_value_info("image", TensorProto.FLOAT, [n, c, h, w])]
    outputs = [helper.make_tensor_value_info(v, TensorProto.FLOAT, list(graph.tensor(t).shape))
               for t, v in OUTPUT_NAMES.items()]
    model = helper.make_model(
        helper.make_graph(nodes, "pose_landmark", inputs, outputs, initializers),
        opset_imports=[helper.make_opsetid("", 11)], producer_name="kintora tflite_to_onnx")
    model.ir_version = 6
    return model


def main(argv):
    if len(argv) != 3:
        print("usage: tflite_to_onnx.py MODEL.tflite OUT.onnx", file=sys.stderr)
        return 2
    try:
        model = convert(tfl.Graph(argv[1]))
    except (OSError, tfl.FormatError) as e:
        print("tflite_to_onnx: %s" % e, file=sys.stderr)
        return 1
    onnx.save(model, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
