"""Reads the graph of a TensorFlow Lite model file (a FlatBuffer) into plain
Python: its tensors, with constant data as NumPy arrays, and its operators, with
the options the pose landmark models use. Only what those models need is read;
anything else is refused by name, so that a model using more fails loudly.

The layout read here is that of TensorFlow Lite's schema (schema.fbs): a Model
table whose first subgraph holds the tensors and the operators, and a list of
buffers holding the constant data."""

import struct

import numpy as np

# The builtin operator codes the models use, by the schema's numbering.
ADD, CONV_2D, DEPTHWISE_CONV_2D, DEQUANTIZE = 0, 3, 4, 6
LOGISTIC, MAX_POOL_2D, RESHAPE, RESIZE_BILINEAR, PAD = 14, 17, 22, 23, 34
OPERATOR_NAMES = {
    ADD: "ADD", CONV_2D: "CONV_2D", DEPTHWISE_CONV_2D: "DEPTHWISE_CONV_2D",
    DEQUANTIZE: "DEQUANTIZE", LOGISTIC: "LOGISTIC", MAX_POOL_2D: "MAX_POOL_2D",
    RESHAPE: "RESHAPE", RESIZE_BILINEAR: "RESIZE_BILINEAR", PAD: "PAD",
}
# Tensor element types.
DTYPES = {0: np.float32, 1: np.float16, 2: np.int32}
# Fused activations and paddings.
ACT_NONE, ACT_RELU, ACT_RELU6 = 0, 1, 3
PADDING_SAME, PADDING_VALID = 0, 1


class FormatError(ValueError):
    pass


class _Table:
    """One FlatBuffer table: fields by their index in the schema."""

    def __init__(self, buf, pos):
        self.buf, self.pos = buf, pos
        self.vtable = pos - struct.unpack_from("<i", buf, pos)[0]
        self.vlen = struct.unpack_from("<H", buf, self.vtable)[0]

    def _offset(self, field):
        at = 4 + 2 * field
        return struct.unpack_from("<H", self.buf, self.vtable + at)[0] if at < self.vlen else 0

    def scalar(self, field, fmt, default=0):
        o = self._offset(field)
        return struct.unpack_from("<" + fmt, self.buf, self.pos + o)[0] if o else default

    def _ref(self, field):
        o = self._offset(field)
        if not o:
            return None
        p = self.pos + o
        return p + struct.unpack_from("<I", self.buf, p)[0]

    def table(self, field):
        p = self._ref(field)
        return _Table(self.buf, p) if p is not None else None

    def vector(self, field, fmt=None):
        p = self._ref(field)
        if p is None:
            return []
        n = struct.unpack_from("<I", self.buf, p)[0]
        p += 4
        if fmt:
            return list(struct.unpack_from("<%d%s" % (n, fmt), self.buf, p))
        return [_Table(self.buf, p + 4 * k + struct.unpack_from("<I", self.buf, p + 4 * k)[0])
                for k in range(n)]

    def data(self, field):
        p = self._ref(field)
        if p is None:
            return b""
        n = struct.unpack_from("<I", self.buf, p)[0]
        return self.buf[p + 4:p + 4 + n]


class Tensor:
    def __init__(self, index, name, shape, dtype, data):
        self.index, self.name, self.shape, self.dtype, self.data = index, name, shape, dtype, data


class Operator:
    def __init__(self, code, inputs, outputs, options):
        self.code, self.inputs, self.outputs, self.options = code, inputs, outputs, options

    @property
    def name(self):
        return OPERATOR_NAMES[self.code]


def _options(code, t):
    if t is None:
        return {}
    if code == CONV_2D:
        return dict(padding=t.scalar(0, "b"), stride=(t.scalar(2, "i"), t.scalar(1, "i")),
                    activation=t.scalar(3, "b"),
                    dilation=(t.scalar(5, "i", 1), t.scalar(4, "i", 1)))
    if code == DEPTHWISE_CONV_2D:
        return dict(padding=t.scalar(0, "b"), stride=(t.scalar(2, "i"), t.scalar(1, "i")),
                    multiplier=t.scalar(3, "i"), activation=t.scalar(4, "b"),
                    dilation=(t.scalar(6, "i", 1), t.scalar(5, "i", 1)))
    if code == ADD:
        return dict(activation=t.scalar(0, "b"))
    if code == MAX_POOL_2D:
        return dict(padding=t.scalar(0, "b"), stride=(t.scalar(2, "i"), t.scalar(1, "i")),
                    size=(t.scalar(4, "i"), t.scalar(3, "i")), activation=t.scalar(5, "b"))
    if code == RESIZE_BILINEAR:
        return dict(align_corners=bool(t.scalar(2, "b")), half_pixel=bool(t.scalar(3, "b")))
    return {}


class Graph:
    """The first subgraph of a model: tensors, operators, inputs and outputs."""

    def __init__(self, path):
        with open(path, "rb") as f:
            buf = f.read()
        try:
            self._read(buf)
        except (struct.error, IndexError, KeyError) as e:
            raise FormatError("%s: not a TensorFlow Lite model this reader knows (%s)" % (path, e))

    def _read(self, buf):
        if len(buf) < 8 or buf[4:8] != b"TFL3":
            raise FormatError("no TensorFlow Lite identifier")
        model = _Table(buf, struct.unpack_from("<I", buf, 0)[0])
        codes = [max(c.scalar(0, "b"), c.scalar(3, "i")) for c in model.vector(1)]
        buffers = model.vector(4)
        graph = model.vector(2)[0]
        self.tensors = []
        for i, t in enumerate(graph.vector(0)):
            dtype = DTYPES.get(t.scalar(1, "b"))
            if dtype is None:
                raise FormatError("tensor %d of unknown type %d" % (i, t.scalar(1, "b")))
            shape = tuple(t.vector(0, "i"))
            raw = buffers[t.scalar(2, "I")].data(0) if t.scalar(2, "I") < len(buffers) else b""
            data = np.frombuffer(raw, dtype=dtype).reshape(shape).copy() if raw else None
            self.tensors.append(Tensor(i, t.data(3).decode(), shape, dtype, data))
        self.operators = []
        for o in graph.vector(3):
            code = codes[o.scalar(0, "I")]
            if code not in OPERATOR_NAMES:
                raise FormatError("operator code %d is not supported" % code)
            self.operators.append(Operator(code, o.vector(1, "i"), o.vector(2, "i"),
                                           _options(code, o.table(4))))
        self.inputs = graph.vector(1, "i")
        self.outputs = graph.vector(2, "i")

    def tensor(self, name):
        for t in self.tensors:
            if t.name == name:
                return t
        raise KeyError(name)

    def needed_for(self, outputs):
        """The operators the given output tensors depend on, in the graph's order."""
        producer = {o: op for op in self.operators for o in op.outputs}
        needed, todo = set(), list(outputs)
        while todo:
            op = producer.get(todo.pop())
            if op is not None and id(op) not in needed:
                needed.add(id(op))
                todo.extend(i for i in op.inputs if i >= 0)
        return [op for op in self.operators if id(op) in needed]


# The two outputs of the landmark models the program reads: 39 landmarks of five
# values each (x, y, z in the 256-pixel input's pixels, visibility and presence
# as logits), and the body's presence score (after a sigmoid).
LANDMARKS_OUTPUT = "Identity"
PRESENCE_OUTPUT = "Identity_1"
INPUT_SIZE = 256
