/*
 * Sums 1 + 1/2 + ... + 1/n.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
double fun(int n)
{
    int i;
    double s = 0;
    /* The 1.0 below keeps the division in floating point; an integer 1 / i would be 0 from i = 2
       on. */
    for (i = 1; i <= n; i++)
        s += 1.0 / i;
    return s;
}

int main(void)
{
    printf("fun(1)=%.6f\n", fun(1));
    printf("fun(5)=%.6f\n", fun(5));
    printf("fun(10)=%.6f\n", fun(10));
    return 0;
}
