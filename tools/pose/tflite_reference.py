"""A plain NumPy run of a pose landmark model's TensorFlow Lite graph, operator
by operator in the graph's own layout (channels last), as TensorFlow Lite defines
each operator. It is slow and independent of the ONNX conversion: the converter's
test compares the two."""

import numpy as np

import tflite_graph as tfl


def _pad_same(x, kernel, stride, dilation):
    pads = [(0, 0)]
    for axis in (0, 1):
        size = x.shape[1 + axis]
        effective = (kernel[axis] - 1) * dilation[axis] + 1
        out = -(-size // stride[axis])
        total = max((out - 1) * stride[axis] + effective - size, 0)
        pads.append((total // 2, total - total // 2))
    pads.append((0, 0))
    return np.pad(x, pads)


def _windows(x, kh, kw, stride, dilation):
    """x: (1, H, W, C) already padded; returns (OH, OW, KH, KW, C) views."""
    _, h, w, c = x.shape
    oh = (h - (kh - 1) * dilation[0] - 1) // stride[0] + 1
    ow = (w - (kw - 1) * dilation[1] - 1) // stride[1] + 1
    s = x.strides
    return np.lib.stride_tricks.as_strided(
        x[0], shape=(oh, ow, kh, kw, c),
        strides=(s[1] * stride[0], s[2] * stride[1], s[1] * dilation[0], s[2] * dilation[1], s[3]),
        writeable=False)


def _activate(x, kind):
    if kind == tfl.ACT_RELU6:
        return np.clip(x, 0, 6)
    if kind == tfl.ACT_RELU:
        return np.maximum(x, 0)
    return x


def _resize_bilinear(x, oh, ow, align_corners, half_pixel):
    _, h, w, _ = x.shape

    def source(out, size):
        i = np.arange(out, dtype=np.float64)
        if align_corners and out > 1:
            pos = i * (size - 1) / (out - 1)
        elif half_pixel:
            pos = (i + 0.5) * size / out - 0.5
        else:
            pos = i * size / out
        pos = np.clip(pos, 0, None)
        lo = np.minimum(np.floor(pos).astype(int), size - 1)
        hi = np.minimum(lo + 1, size - 1)
        return lo, hi, (pos - lo)

    y0, y1, fy = source(oh, h)
    x0, x1, fx = source(ow, w)
    top = x[:, y0] * (1 - fy)[None, :, None, None] + x[:, y1] * fy[None, :, None, None]
    return top[:, :, x0] * (1 - fx)[None, None, :, None] + top[:, :, x1] * fx[None, None, :, None]


def run(graph, image):
    """image: (256, 256, 3) RGB floats in [0, 1]. Returns the landmarks output
    (195 values) and the presence score."""
    values = {graph.inputs[0]: image[None].astype(np.float64)}

    def value(i):
        if i in values:
            return values[i]
        t = graph.tensors[i]
        return t.data.astype(np.float64)

    wanted = [graph.tensor(tfl.LANDMARKS_OUTPUT).index, graph.tensor(tfl.PRESENCE_OUTPUT).index]
    for op in graph.needed_for(wanted):
        o = op.options
        x = value(op.inputs[0])
        if op.code == tfl.DEQUANTIZE:
            y = x
        elif op.code in (tfl.CONV_2D, tfl.DEPTHWISE_CONV_2D):
            w = value(op.inputs[1])
            _, kh, kw, _ = w.shape
            if o["padding"] == tfl.PADDING_SAME:
                x = _pad_same(x, (kh, kw), o["stride"], o["dilation"])
            win = _windows(np.ascontiguousarray(x), kh, kw, o["stride"], o["dilation"])
            if op.code == tfl.CONV_2D:
                y = np.einsum("abhwc,ohwc->abo", win, w, optimize=True)[None]
            else:
                m = o["multiplier"]
                win = np.repeat(win, m, axis=4) if m > 1 else win
                y = np.einsum("abhwc,hwc->abc", win, w[0], optimize=True)[None]
            if len(op.inputs) > 2 and op.inputs[2] >= 0:
                y = y + value(op.inputs[2])
        elif op.code == tfl.ADD:
            y = x + value(op.inputs[1])
        elif op.code == tfl.PAD:
            y = np.pad(x, [tuple(p) for p in value(op.inputs[1]).astype(int)])
        elif op.code == tfl.MAX_POOL_2D:
            win = _windows(np.ascontiguousarray(x), o["size"][0], o["size"][1], o["stride"], (1, 1))
            y = win.max(axis=(2, 3))[None]
        elif op.code == tfl.RESIZE_BILINEAR:
            _, oh, ow, _ = graph.tensors[op.outputs[0]].shape
            y = _resize_bilinear(x, oh, ow, o["align_corners"], o["half_pixel"])
        elif op.code == tfl.LOGISTIC:
            y = 1 / (1 + np.exp(-x))
        elif op.code == tfl.RESHAPE:
            y = x.reshape(graph.tensors[op.outputs[0]].shape)
        else:
            raise tfl.FormatError("operator %s is not supported" % op.name)
        values[op.outputs[0]] = _activate(y, o.get("activation", tfl.ACT_NONE))
    return values[wanted[0]].reshape(-1), float(values[wanted[1]].reshape(-1)[0])
