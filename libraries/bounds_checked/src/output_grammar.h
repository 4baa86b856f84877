/*
 * The format grammar of the output engines, as data: a class for every
 * format character and the next state for every class and state.
 */
#ifndef QOVA_BOUNDS_CHECKED_OUTPUT_GRAMMAR_H
#define QOVA_BOUNDS_CHECKED_OUTPUT_GRAMMAR_H

enum SecFormatClass {
    SEC_CLASS_OTHER,
    SEC_CLASS_PERCENT,
    SEC_CLASS_DOT,
    SEC_CLASS_STAR,
    SEC_CLASS_ZERO,
    SEC_CLASS_DIGIT,
    SEC_CLASS_FLAG,
    SEC_CLASS_SIZE,
    SEC_CLASS_TYPE,
    SEC_CLASS_COUNT
};

enum SecFormatState {
    SEC_STATE_NORMAL,
    SEC_STATE_PERCENT,
    SEC_STATE_FLAG,
    SEC_STATE_WIDTH,
    SEC_STATE_DOT,
    SEC_STATE_PRECISION,
    SEC_STATE_SIZE,
    SEC_STATE_TYPE,
    SEC_STATE_COUNT, /* states a character can be read in */
    SEC_STATE_INVALID = SEC_STATE_COUNT
};

/* Characters from 128 up are of class other. */
static const unsigned char kSecFormatClass[128] = {
    ['%'] = SEC_CLASS_PERCENT,
    ['.'] = SEC_CLASS_DOT,
    ['*'] = SEC_CLASS_STAR,
    ['0'] = SEC_CLASS_ZERO,
    ['1'] = SEC_CLASS_DIGIT, ['2'] = SEC_CLASS_DIGIT, ['3'] = SEC_CLASS_DIGIT,
    ['4'] = SEC_CLASS_DIGIT, ['5'] = SEC_CLASS_DIGIT, ['6'] = SEC_CLASS_DIGIT,
    ['7'] = SEC_CLASS_DIGIT, ['8'] = SEC_CLASS_DIGIT, ['9'] = SEC_CLASS_DIGIT,
    [' '] = SEC_CLASS_FLAG, ['#'] = SEC_CLASS_FLAG, ['+'] = SEC_CLASS_FLAG, ['-'] = SEC_CLASS_FLAG,
    ['I'] = SEC_CLASS_SIZE, ['L'] = SEC_CLASS_SIZE, ['N'] = SEC_CLASS_SIZE, ['Z'] = SEC_CLASS_SIZE,
    ['h'] = SEC_CLASS_SIZE, ['j'] = SEC_CLASS_SIZE, ['l'] = SEC_CLASS_SIZE, ['q'] = SEC_CLASS_SIZE,
    ['t'] = SEC_CLASS_SIZE, ['w'] = SEC_CLASS_SIZE, ['z'] = SEC_CLASS_SIZE,
    ['C'] = SEC_CLASS_TYPE, ['E'] = SEC_CLASS_TYPE, ['F'] = SEC_CLASS_TYPE, ['G'] = SEC_CLASS_TYPE,
    ['S'] = SEC_CLASS_TYPE, ['X'] = SEC_CLASS_TYPE, ['c'] = SEC_CLASS_TYPE, ['d'] = SEC_CLASS_TYPE,
    ['e'] = SEC_CLASS_TYPE, ['f'] = SEC_CLASS_TYPE, ['g'] = SEC_CLASS_TYPE, ['i'] = SEC_CLASS_TYPE,
    ['o'] = SEC_CLASS_TYPE, ['p'] = SEC_CLASS_TYPE, ['s'] = SEC_CLASS_TYPE, ['u'] = SEC_CLASS_TYPE,
    ['x'] = SEC_CLASS_TYPE,
};

#define N_ SEC_STATE_NORMAL
#define P_ SEC_STATE_PERCENT
#define F_ SEC_STATE_FLAG
#define W_ SEC_STATE_WIDTH
#define D_ SEC_STATE_DOT
#define R_ SEC_STATE_PRECISION
#define S_ SEC_STATE_SIZE
#define T_ SEC_STATE_TYPE
#define X_ SEC_STATE_INVALID
static const unsigned char kSecNextState[SEC_CLASS_COUNT][SEC_STATE_COUNT] = {
    /*            normal percent flag width dot precision size type */
    /* other   */ {N_, X_, X_, X_, X_, X_, X_, N_},
    /* percent */ {P_, N_, X_, X_, X_, X_, X_, P_},
    /* dot     */ {N_, D_, D_, D_, X_, X_, X_, N_},
    /* star    */ {N_, W_, W_, X_, R_, X_, X_, N_},
    /* zero    */ {N_, F_, F_, W_, R_, R_, X_, N_},
    /* digit   */ {N_, W_, W_, W_, R_, R_, X_, N_},
    /* flag    */ {N_, F_, F_, F_, X_, X_, X_, N_},
    /* size    */ {N_, S_, S_, S_, S_, S_, S_, N_},
    /* type    */ {N_, T_, T_, T_, T_, T_, T_, N_},
};
#undef N_
#undef P_
#undef F_
#undef W_
#undef D_
#undef R_
#undef S_
#undef T_
#undef X_

static inline unsigned SecFormatClassOf(unsigned long ch)
{
    return ch < 128 ? kSecFormatClass[ch] : SEC_CLASS_OTHER;
}

#endif
